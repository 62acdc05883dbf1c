#pragma once
// How the subsystems meet: a lower subsystem reaches a higher one only through
// the hooks filled here (the steps of the start, the openers of the main
// window's commands, the sending window's final print, the editions window's
// draft). The entry point calls it once before the start; a test that drives
// the main window calls it too, so that each command reaches the same window.
void CollegaSottosistemi();
