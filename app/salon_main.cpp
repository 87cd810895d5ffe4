/*
 * Hands the command line to salon::app::Main and returns its exit code.
 */
#include "app/salon/SalonApp.h"

int main(int argc, char** argv) { return salon::app::Main(argc, argv); }
