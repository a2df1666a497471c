# Cross-compiling for 64-bit Windows with Debian's MinGW-w64. The POSIX-thread
# flavour of the compilers, so that std::thread, std::async and std::mutex work
# as they do on Linux.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MAV_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MAV_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MAV_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MAV_MINGW_TRIPLE}-windres)

# Libraries, headers and CMake packages come only from the MinGW root and the
# folders a caller adds (the Windows Qt); programs (moc, rcc, uic, wine) are
# the build machine's.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${MAV_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
