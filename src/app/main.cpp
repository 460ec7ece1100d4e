// The game.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/App.h"

int main(int argc, char** argv) {
    app::AppOptions options;
    CLI::App cli{"Swarmline"};
    std::string dataDir;
    cli.add_option("--data-dir", dataDir, "Folder for saves (default: the user's data folder)");
    cli.add_option("--seed", options.seed, "Random seed");
    cli.add_option("--width", options.windowWidth, "Window width in pixels")->check(CLI::Range(90, 8192));
    cli.add_option("--height", options.windowHeight, "Window height in pixels")->check(CLI::Range(160, 8192));
    cli.add_option("link", options.launchLink, "A link to open the game with, as the system hands a registered link");
    // A request for help arrives as an exception too, and CallForHelp is itself a ParseError, so
    // its handler has to come first; otherwise asking for help would end with status 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) { return cli.exit(e); } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "swarmline: %s\n", e.what());
        return 2;
    }
    options.dataDir = dataDir;
#ifdef SWARMLINE_ASSET_DIR
    // The compiled-in folder is the last choice, taken when no asset folder is set and
    // SWARMLINE_ASSETS is absent.
    if (options.assetDir.empty() && !std::getenv("SWARMLINE_ASSETS")) options.assetDir = SWARMLINE_ASSET_DIR;
#endif

    app::InstallSignalHandlers();
    std::string error;
    auto game = app::App::Start(options, error);
    // Status 1 marks a failed start, 2 a command line that could not be parsed.
    if (!game) {
        std::fprintf(stderr, "swarmline: %s\n", error.c_str());
        return 1;
    }
    game->RunUntilQuit();
    return 0;
}
