#pragma once

// The load state codes of a web view and of the objects on its page.
enum LoadStateCode : int
{
    LoadIdle = 0,
    LoadConnecting = 1,
    LoadWaiting = 2,
    LoadText = 3,
    LoadImages = 4,
    LoadFailed = 5,
    LoadFrames = 7,
};
