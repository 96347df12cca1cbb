#pragma once
// Registers every container library this build carries, as the program does
// before it builds its window.
namespace shell {
void registerAllPanes();
}
