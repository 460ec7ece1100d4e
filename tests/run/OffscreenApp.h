#pragma once
// The real app for a picture test: a data folder of this process's own (emptied first, removed last),
// the virtual clock, and an offscreen portrait picture of 540 x 960.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"

class OffscreenApp {
public:
    explicit OffscreenApp(const std::string& name)
        : _data(std::filesystem::temp_directory_path() / ("swarmline-" + name + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(_data);
        app::AppOptions options;
        options.dataDir = _data;
        options.virtualClock = true;
        options.offscreen = true;
        options.windowWidth = 540;
        options.windowHeight = 960;
        app = app::App::Start(options, error);
    }
    ~OffscreenApp() {
        app.reset();
        std::filesystem::remove_all(_data);
    }
    OffscreenApp(const OffscreenApp&) = delete;
    OffscreenApp& operator=(const OffscreenApp&) = delete;

    std::unique_ptr<app::App> app;  ///< Null when this machine cannot draw offscreen; error says why.
    std::string error;

private:
    std::filesystem::path _data;
};
