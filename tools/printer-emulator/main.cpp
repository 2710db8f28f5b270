#include <cstdio>

int main(int, char**)
{
    std::fputs("printer-emulator: not built yet\n", stderr);
    return 1;
}
