// A second editor for the lock tests: claims the game folder argv[2] with the
// lock folder argv[1] on this system's host, prints the outcome ("claimed",
// "held" or "unguarded") and, when it claimed, holds the folder until it is
// killed or its standard input ends.
#include "programhost.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        return 2;
    GameLookup lookup;
    lookup.lockFolder = arguments[1];
    ProgramHost host(lookup);
    const GameFolderClaim claim = host.ClaimGameFolder(arguments[2]);
    switch (claim.outcome) {
    case GameFolderClaim::Outcome::Claimed: std::puts("claimed"); break;
    case GameFolderClaim::Outcome::HeldElsewhere: std::puts("held"); break;
    case GameFolderClaim::Outcome::Unguarded: std::puts("unguarded"); break;
    }
    std::fflush(stdout);
    if (claim.outcome == GameFolderClaim::Outcome::Claimed) {
        while (std::getchar() != EOF) {
        }
    }
    return 0;
}
