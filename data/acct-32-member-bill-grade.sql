-- A member bill keeps the grade the member had when the bill was made.
ALTER TABLE JXC_IOCK ADD MemGrade CITEXT COLLATE zhci DEFAULT '';
