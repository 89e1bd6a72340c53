/*
 * Gives each test an empty store in a temporary folder, whose name holds the process id so that
 * parallel runs stay apart.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "EngineTest.h"
#include "backendserver/BackendService.h"

namespace zv::backendserver {

// A fresh store in a folder of its own and the service answering from it.
class StoreTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        folder = std::filesystem::temp_directory_path() / ("zelvantor-backendserver-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        OpenStore();
    }
    // The folder goes last, once nothing has it open.
    void TearDown() override {
        service.reset();
        store.reset();
        std::filesystem::remove_all(folder);
        test::EngineTest::TearDown();
    }
    void OpenStore() {
        // The service is built on a reference to the store, so it is dropped first. Files stay,
        // which lets a test call this again to reopen the same data.
        service.reset();
        store.reset();
        std::string error;
        store = BackendStore::Open(folder.string(), error);
        ASSERT_TRUE(store) << error;
        service = std::make_unique<BackendService>(*store);
    }

    std::filesystem::path folder;
    std::unique_ptr<BackendStore> store;
    std::unique_ptr<BackendService> service;
};

} // namespace zv::backendserver
