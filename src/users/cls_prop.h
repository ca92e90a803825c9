#pragma once
// One property tab of the list window, as far as the rights need it: the tab's own id, the grid
// kind it shows and its kind of control (5 and 6 are the tabs that carry a grid). The list
// window fills these records from its definitions.

class clsProp
{
public:
    int ID = 0;
    int GridType = 0;
    int ControlType = 0;
};
