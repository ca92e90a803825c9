#pragma once
// Makes the list window known to the program: the window class "dlgCustomer" for the command
// handlers, the customer, supplier and employee pickers of the entry fields, and the question
// whether a list definition is there.

void RegisterListWindows();
