#pragma once
// A window opened on one number: the system log on its grid kind (110), the wage wizard in its
// mode (1), the bill designer on a bill kind.

class NumberTarget
{
public:
    virtual ~NumberTarget() = default;
    virtual void Init(int value) = 0;
};
