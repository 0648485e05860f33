/*
 * Hands the command line and MakeRunReplayer to RunServer, whose result becomes the exit code.
 */
#include "server/ServerMain.h"

int main(int argc, char** argv) {
    return zt::server::RunServer(argc, argv, zt::server::MakeRunReplayer);
}
