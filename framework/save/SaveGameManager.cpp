#include "framework/save/SaveGameManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "engine/core/Log.h"
#include "framework/Utility.h"
#include "framework/save/LoadGameDictionary.h"

namespace Corvid {

namespace {

bool FileExists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

std::string ErrnoText() { return std::strerror(errno); }

// Writes all bytes to path (created or truncated) and, with flush, waits for the disk.
bool WriteWholeFile(const std::string& path, const std::string& bytes, bool flush) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        engine::Log::Error("[SaveGameManager] cannot open {}: {}", path, ErrnoText());
        return false;
    }
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            engine::Log::Error("[SaveGameManager] cannot write {}: {}", path, ErrnoText());
            ::close(fd);
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (flush && ::fsync(fd) != 0) {
        engine::Log::Error("[SaveGameManager] cannot flush {}: {}", path, ErrnoText());
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        engine::Log::Error("[SaveGameManager] cannot close {}: {}", path, ErrnoText());
        return false;
    }
    return true;
}

// Makes the renames inside the folder durable; a failure here loses nothing already renamed.
void FlushFolder(const std::string& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string RecordText(const nlohmann::ordered_json& record) {
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

void SaveGameManager::RegisterMandatoryData(const std::string& name, ISaveData* data) {
    mMandatory.owners.Set(name, data);
}

void SaveGameManager::RegisterOptionalData(const std::string& name, ISaveData* data) {
    mOptional.owners.Set(name, data);
}

void SaveGameManager::Reset() {
    mMandatory = Group{{}, MANDATORY_SAVE_NAME};
    mOptional = Group{{}, OPTIONAL_SAVE_NAME};
    mFlushToDisk = true;
}

bool SaveGameManager::Scramble(std::string& bytes, const std::string& key) {
    if (key.empty()) return false;
    const size_t k = key.size();
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ key[i % k]);
    return true;
}

bool SaveGameManager::WriteSaveFile(const std::string& folder, const std::string& name, const std::string& plain,
                                    bool hasBackup, bool rotateMain, const std::string& key, bool flush) {
    const std::string path = folder + name;
    const std::string backup = folder + "_" + name;
    const std::string temp = path + TEMP_SUFFIX;
    std::string bytes = plain;
    if (!Scramble(bytes, key)) {
        engine::Log::Error("[SaveGameManager] cannot write {}: the device id is empty", path);
        return false;
    }
    if (!WriteWholeFile(temp, bytes, flush)) {
        ::unlink(temp.c_str());
        return false;
    }
    // Until the last rename the previous main file (or, between the renames, the backup that it
    // became) is what a load finds. The old backup is deleted rather than renamed over: the
    // file system then has no replaced file to flush, which keeps the save fast.
    if (hasBackup && rotateMain && FileExists(path)) {
        if (::unlink(backup.c_str()) != 0 && errno != ENOENT) {
            engine::Log::Error("[SaveGameManager] cannot delete {}: {}", backup, ErrnoText());
            ::unlink(temp.c_str());
            return false;
        }
        if (std::rename(path.c_str(), backup.c_str()) != 0) {
            engine::Log::Error("[SaveGameManager] cannot move {} to {}: {}", path, backup, ErrnoText());
            ::unlink(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        engine::Log::Error("[SaveGameManager] cannot move {} to {}: {}", temp, path, ErrnoText());
        ::unlink(temp.c_str());
        return false;
    }
    if (flush) FlushFolder(folder);
    return true;
}

std::optional<std::string> SaveGameManager::ReadSaveFile(const std::string& folder, const std::string& fileName,
                                                         const std::string& key) {
    const std::string path = folder + fileName;
    if (!FileExists(path)) return std::nullopt;
    if (key.empty()) {
        engine::Log::Error("[SaveGameManager] cannot read {}: the device id is empty", path);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("[SaveGameManager] cannot open {}: {}", path, ErrnoText());
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        engine::Log::Error("[SaveGameManager] cannot read {}: {}", path, ErrnoText());
        return std::nullopt;
    }
    Scramble(bytes, key);
    return bytes;
}

bool SaveGameManager::Save(bool mandatory, bool optional, bool hasBackup) {
    bool ok = true;
    if (mandatory) ok = SaveGroup(mMandatory, hasBackup) && ok;
    if (optional) ok = SaveGroup(mOptional, hasBackup) && ok;
    return ok;
}

SaveGameManager::MainFileState SaveGameManager::ProbeMainFile(const Group& group) const {
    const std::string& folder = Utility::GetSavePath();
    if (!FileExists(folder + group.fileName)) return MainFileState::Missing;
    auto bytes = ReadSaveFile(folder, group.fileName, Utility::GetUDID());
    if (bytes && LoadGameDictionary::FromJson(*bytes)) return MainFileState::Readable;
    return MainFileState::Unreadable;
}

bool SaveGameManager::SaveGroup(Group& group, bool hasBackup) {
    bool changed = group.retryPending;
    for (auto& [key, owner] : group.owners) changed = changed || (owner && owner->GetDataChanged());
    if (!changed) return true;

    std::string plain;
    try {
        LoadGameDictionary dict;
        for (auto& [key, owner] : group.owners) {
            if (!owner) continue;
            dict.Set(key, RecordText(owner->GetData()));
            owner->SetDataChanged(false);
        }
        plain = dict.ToJson();
    } catch (const std::exception& e) {
        engine::Log::Error("[SaveGameManager] {} not saved: {}", group.fileName, e.what());
        group.retryPending = true;
        return false;
    }

    // The previous main file becomes the backup only when it can be read: an unreadable file
    // (damaged, or written on another device) must not push out a good backup.
    if (hasBackup && group.mainState == MainFileState::Unknown) group.mainState = ProbeMainFile(group);
    const bool rotate = group.mainState == MainFileState::Readable;
    if (!WriteSaveFile(Utility::GetSavePath(), group.fileName, plain, hasBackup, rotate, Utility::GetUDID(),
                       mFlushToDisk)) {
        group.retryPending = true;
        // After a failure part way through, what lies on the disk is not known any more.
        group.mainState = MainFileState::Unknown;
        return false;
    }
    group.retryPending = false;
    group.mainState = MainFileState::Readable;
    return true;
}

void SaveGameManager::Load(bool mandatory, bool optional) {
    if (mandatory) LoadGroup(mMandatory);
    if (optional) LoadGroup(mOptional);
}

void SaveGameManager::LoadGroup(Group& group) {
    if (group.owners.Empty()) return;
    const std::string& folder = Utility::GetSavePath();
    const std::string& key = Utility::GetUDID();
    const std::string mainPath = folder + group.fileName;

    std::optional<LoadGameDictionary> dict;
    if (auto bytes = ReadSaveFile(folder, group.fileName, key)) dict = LoadGameDictionary::FromJson(*bytes);
    if (dict) {
        group.mainState = MainFileState::Readable;
    } else {
        const bool mainExists = FileExists(mainPath);
        group.mainState = mainExists ? MainFileState::Unreadable : MainFileState::Missing;
        const std::string backupName = std::string("_") + group.fileName;
        if (auto bytes = ReadSaveFile(folder, backupName, key)) dict = LoadGameDictionary::FromJson(*bytes);
        if (mainExists && dict)
            engine::Log::Warning("[SaveGameManager] {} cannot be read; loaded its backup", mainPath);
        else if (mainExists)
            engine::Log::Warning("[SaveGameManager] {} cannot be read and has no readable backup; "
                                 "every record starts from its defaults", mainPath);
        else if (FileExists(folder + backupName) && !dict)
            engine::Log::Warning("[SaveGameManager] the backup of {} cannot be read; every record starts "
                                 "from its defaults", mainPath);
    }

    for (auto& [name, owner] : group.owners) {
        if (!owner) continue;
        const std::string* stored = dict ? dict->Find(name) : nullptr;
        try {
            owner->SetData(stored ? *stored : std::string());
            continue;
        } catch (const std::exception& e) {
            engine::Log::Error("[SaveGameManager] record \"{}\" could not be restored ({}); it starts from its "
                               "defaults", name, e.what());
        } catch (...) {
            engine::Log::Error("[SaveGameManager] record \"{}\" could not be restored; it starts from its defaults",
                               name);
        }
        try {
            owner->SetData(std::string());
        } catch (...) {
            engine::Log::Error("[SaveGameManager] record \"{}\" cannot even start from its defaults", name);
        }
    }
}

}  // namespace Corvid
