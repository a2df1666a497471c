// Stands in for the running game: waits until it is ended (at most a minute).
// A window program, so that Wine starts no console host for it.
#include <windows.h>

int main()
{
    Sleep(60 * 1000);
    return 0;
}
