#pragma once

#include <gtest/gtest.h>

#include <string>

#include "records/game_log.h"
#include "tests/run_program.h"

// A test whose games, played in the test's own process, write their records into a scratch
// folder of its own through the program's one log, which it leaves as it found it.
class RecordsIntoFolder : public ::testing::Test {
  protected:
    explicit RecordsIntoFolder(const std::string& name) : folder(name) {}

    RecordFolders folder;
    std::string saves = (folder / "SaveGames").string() + "/";
    std::string timings = (folder / "AITimings").string() + "/";

    void SetUp() override {
        gameLog = GameLog{};
        gameLog.saveGamesFolder = saves.c_str();
        gameLog.aiTimingsFolder = timings.c_str();
    }
    void TearDown() override { gameLog = GameLog{}; }
};
