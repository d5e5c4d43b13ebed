/*
 * Starts the program by calling WinMain and returning its result.
 */
#include "core/main_loop.h"

int main() { return WinMain(); }
