/*
 * Gives the save-manager tests a record they can steer and direct access to the main save file and
 * its backup. FakeRecord registers itself with SaveGameManager, hands out its members as JSON and
 * takes them back as text, and its flags make either direction throw. The file helpers read and
 * write raw bytes or plain text; the plain ones go through Scramble with this device's id both
 * ways, as the same call undoes itself.
 */
#pragma once
// Small save records for the save-manager tests.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Utility.h"
#include "framework/save/ISaveData.h"
#include "framework/save/SaveGameManager.h"

namespace savetest {

/// A record of two members; remembers every text it was given.
class FakeRecord : public Corvid::ISaveData {
public:
    explicit FakeRecord(std::string key) : key(std::move(key)) {}
    std::string key;
    int value = 0;
    std::string label = "none";
    bool changed = false;
    bool throwOnSetData = false;
    bool throwOnGetData = false;
    std::vector<std::string> received;

    nlohmann::ordered_json GetData() override {
        if (throwOnGetData) throw std::runtime_error("record refused");
        nlohmann::ordered_json j;
        j["value"] = value;
        j["label"] = label;
        return j;
    }
    void SetData(const std::string& data) override {
        // Noted before anything can throw, so a test also sees the texts that were refused.
        received.push_back(data);
        // Empty text means "back to the defaults" and gets through even while throwOnSetData is
        // set.
        if (throwOnSetData && !data.empty()) throw std::runtime_error("bad record");
        if (data.empty()) {
            value = 0;
            label = "none";
            return;
        }
        auto j = nlohmann::json::parse(data);
        value = j.at("value").get<int>();
        label = j.at("label").get<std::string>();
    }
    void RegisterSaveData() override { Corvid::SaveGameManager::I().RegisterMandatoryData(key, this); }
    bool GetDataChanged() const override { return changed; }
    void SetDataChanged(bool c) override { changed = c; }

    void Change(int v) {
        value = v;
        changed = true;
    }
};

inline std::string Folder() { return Corvid::Utility::GetSavePath(); }
inline std::string MainPath() { return Folder() + Corvid::SaveGameManager::MANDATORY_SAVE_NAME; }
// The backup is the main file's name with a leading underscore. No separator is added, so the
// folder path has to end with one.
inline std::string BackupPath() { return Folder() + "_" + Corvid::SaveGameManager::MANDATORY_SAVE_NAME; }

inline std::string ReadRaw(const std::string& path) {
    // A file that cannot be opened reads as an empty string, not as an error.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
inline void WriteRaw(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
/// The plain text of a file written with this device's id.
inline std::string ReadPlain(const std::string& path) {
    std::string bytes = ReadRaw(path);
    Corvid::SaveGameManager::Scramble(bytes, Corvid::Utility::GetUDID());
    return bytes;
}
inline void WritePlain(const std::string& path, std::string plain) {
    Corvid::SaveGameManager::Scramble(plain, Corvid::Utility::GetUDID());
    WriteRaw(path, plain);
}
// Counts the direct entries; a subfolder counts as one, whatever it holds.
inline int FileCount(const std::string& folder) {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(folder)) {
        (void)e;
        ++n;
    }
    return n;
}

}  // namespace savetest
