// RunOptions: what the command line asks the silkora executable to do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace silkora::desktop {

struct RunOptions {
    bool headless = false;
    bool drawOnShots = false;  // headless: draw a frame only for `shot`
    bool help = false;
    int width = 600;   // device frame in pixels, as the game sees it
    int height = 800;
    int dpi = 0;       // screen density (pixels per inch); 0: typical for the frame
    std::string script;      // headless only; empty: launch, 1 s of frames, exit
    std::string events;      // JSON Lines events file; empty: none
    std::string shots;       // folder for `shot` and gallery saves when headless
    std::string writable;    // settings store and cache; empty: a fresh temp dir
    std::string resources;   // folder holding "Images"; empty: found automatically
    int network = 2;         // what NetworkIsPresent answers
    std::vector<std::string> installed;  // packages isApplicationInstalled knows
    std::optional<int64_t> clockMs;      // wall clock at launch (ms since 1970)
    std::string start;       // headless testing aid: the scene to start at
};

struct CommandLineResult {
    bool ok = false;
    std::string error;  // set when !ok
    RunOptions options;
};

CommandLineResult parseCommandLine(const std::vector<std::string>& args);
std::string usageText();

}  // namespace silkora::desktop
