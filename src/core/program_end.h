#pragma once
// Ending the program from inside the start-up: the steps that "end the program" throw ProgramEnd,
// which main() catches before the event loop runs, so every object is released in order and tests
// can observe the end instead of losing the test process.

struct ProgramEnd {
    int Code = 0;
};

[[noreturn]] inline void EndProgram(int code = 0)
{
    throw ProgramEnd{code};
}
