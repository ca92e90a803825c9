-- The company's own data, one Sys_Info row per value (IDs 1 to 12), empty until the
-- company window fills them; printing reads each as "l_" + lower-case Code (the default
-- bill template uses l_name, l_address and l_tel).
-- Conventions are in data/README.md. This file is never edited once landed.
INSERT INTO Sys_Info (ID, Code, Name, IsOrg, Cont) VALUES
    (1, 'Name', '单位名称', 1, ''),
    (2, 'Address', '地址', 1, ''),
    (3, 'Tel', '电话', 1, ''),
    (4, 'Fax', '传真', 1, ''),
    (5, 'Mobile', '手机', 1, ''),
    (6, 'Email', '电子邮件', 1, ''),
    (7, 'PostCode', '邮政编码', 1, ''),
    (8, 'Linkman', '联系人', 1, ''),
    (9, 'Bank', '开户银行', 1, ''),
    (10, 'BankAccount', '银行帐号', 1, ''),
    (11, 'TaxNo', '税号', 1, ''),
    (12, 'URL', '网址', 1, '');
