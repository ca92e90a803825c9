-- The group row "管理员组" came with a password hash that was the same in every account set.
-- A group is not an account to log in with: "!" is no hash of any password, so no password
-- matches it, and an administrator may still give the row a password of its own later.
-- Only the shipped hash is replaced; a password set since is kept.
UPDATE Sys_Users SET Pwd = '!'
WHERE ID = 2 AND IsGroup = 1
  AND Pwd = '$argon2id$v=19$m=65536,t=2,p=1$RBAwE7DYB9i+3eofmswbcQ$MrbiSGlN7zhni8uH+G5oyRhIh9dPePYL5P+YX1tnOw0';
