#pragma once
// The system database (bill kinds, their numbering and captions) that goes with an account-set
// connection. The program's account set goes with the program's system connection (gDbSys). A
// worker thread, an import or a server that posts on an account-set connection of its own pairs
// it with a system connection of its own for as long as a SystemDbPairing lives, so that nothing
// of its saves reaches the program's connections.

class DbTool;

namespace mdlJxc {

// The system connection paired with `data`, else gDbSys; null when there is neither.
DbTool *SystemDbFor(const DbTool &data);

class SystemDbPairing
{
public:
    SystemDbPairing(const DbTool &data, DbTool &sys);
    ~SystemDbPairing();
    SystemDbPairing(const SystemDbPairing &) = delete;
    SystemDbPairing &operator=(const SystemDbPairing &) = delete;

private:
    const DbTool &mData;
    DbTool *mPrevious;
};

} // namespace mdlJxc
