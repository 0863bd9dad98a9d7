// player_data.h -- a player's own game for one test: playerGame on and the data folder
// (XDG_DATA_HOME) in a fresh test folder, both put back as they were when it goes.
#pragma once

#include <cstdlib>
#include <string>

#include "app/player_game.h"
#include "test_folder.h"

class PlayerDataFolder {
public:
    explicit PlayerDataFolder(const std::string& name) : folder(name) {
        const char* old = std::getenv("XDG_DATA_HOME");
        hadData = old != nullptr;
        if (old) oldData = old;
        setenv("XDG_DATA_HOME", folder.path.c_str(), 1);
        wasPlayerGame = playerGame;
        playerGame = true;
    }
    ~PlayerDataFolder() {
        playerGame = wasPlayerGame;
        if (hadData)
            setenv("XDG_DATA_HOME", oldData.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    PlayerDataFolder(const PlayerDataFolder&) = delete;
    PlayerDataFolder& operator=(const PlayerDataFolder&) = delete;

    // A file of the game's own folder in it ("save", "records").
    std::string file(const std::string& name) const { return folder / ("sevenarms/" + name); }

    TestFolder folder;

private:
    bool hadData = false, wasPlayerGame = false;
    std::string oldData;
};
