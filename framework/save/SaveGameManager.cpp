/*
 * Stores the records of registered owners in two group files, each a JSON dictionary XORed with a
 * key. Loading picks a copy of each record from the main file or its backup, hands it to the owner
 * and notes in the group what condition the files were in. Saving uses that condition, or probes
 * the main file when it is unknown, to decide whether the old main file becomes the backup or is
 * first kept aside. New bytes go to a temporary file that takes the main name last, so a failure
 * while writing them leaves the earlier files as they were.
 */
#include "framework/save/SaveGameManager.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include "engine/core/Log.h"
#include "framework/Utility.h"
#include "framework/save/LoadGameDictionary.h"
#include "framework/save/SaveRecordJson.h"

namespace Corvid {

CORVID_PLAIN_MANAGER(SaveGameManager);

namespace {

// Anything at all is there (a dangling link, a folder and a FIFO included).
bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Reads errno, so it has to run before any other call that may change it.
std::string ErrnoText() {
    return std::strerror(errno);
}

// Reads a whole regular file. Anything else is refused before it is opened, and the open itself
// cannot block (a FIFO swapped in after the check is seen by fstat and refused). False with the
// reason in error.
bool ReadRegularFile(const std::string& path, std::string& bytes, std::string& error) {
    struct stat st {};
    // stat follows links, so a link to a regular file is accepted, while a dangling link, which
    // Exists reports as present, ends here with an error.
    if (::stat(path.c_str(), &st) != 0) {
        error = ErrnoText();
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "not a regular file";
        return false;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText();
        return false;
    }
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        error = ErrnoText();
    } else if (!S_ISREG(st.st_mode)) {
        error = "not a regular file";
        ok = false;
    } else if (static_cast<unsigned long long>(st.st_size) > SaveGameManager::MAX_FILE_BYTES) {
        error = fmt::format("{} bytes, larger than any save", static_cast<long long>(st.st_size));
        ok = false;
    }
    bytes.clear();
    char buffer[16384];
    // The size limit is tested again for each block because the file can grow after fstat. The
    // test comes before the append, so bytes never exceeds the limit.
    while (ok) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = ErrnoText();
            ok = false;
        } else if (n == 0) {
            break;
        } else if (bytes.size() + static_cast<size_t>(n) > SaveGameManager::MAX_FILE_BYTES) {
            error = "larger than any save";
            ok = false;
        } else {
            bytes.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return ok;
}

// Creates path (which must not exist) with all bytes and, with flush, waits for the disk.
bool WriteNewFile(const std::string& path, const std::string& bytes, bool flush) {
    // O_EXCL makes the open fail when anything, even a link, already has this name, so an existing
    // file is never written through it.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        engine::Log::Error("[SaveGameManager] cannot open {}: {}", path, ErrnoText());
        return false;
    }
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than it was given: with 10000 left and 4096 taken, the loop
        // goes on 4096 bytes further with 5904 left.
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
    // close can be the first call to report a failed write, so its result counts as much as that
    // of write.
    if (::close(fd) != 0) {
        engine::Log::Error("[SaveGameManager] cannot close {}: {}", path, ErrnoText());
        return false;
    }
    return true;
}

// The temporary file is made afresh: a stale one (a kill during an earlier save) is removed,
// and whatever else sits under its name is never opened for writing.
bool WriteTemp(const std::string& temp, const std::string& bytes, bool flush) {
    // ENOENT means there was nothing to remove. EISDIR and EPERM are what unlink can give for a
    // folder; the exclusive open below then fails and reports it.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT && errno != EISDIR && errno != EPERM) {
        engine::Log::Error("[SaveGameManager] cannot remove {}: {}", temp, ErrnoText());
        return false;
    }
    if (WriteNewFile(temp, bytes, flush)) return true;
    ::unlink(temp.c_str());
    return false;
}

// Makes the renames inside the folder durable; a failure here loses nothing already renamed.
void FlushFolder(const std::string& folder) {
    // An empty folder stands for the working directory, just as it does when it is joined with a
    // file name.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string TimeStamp() {
    const DateTime now = Utility::GetCurrentTime();
    // Zero padding keeps the stamps equally long, so kept files sort by time: 7:08:09 gives
    // 070809.
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", now.Year(), now.Month(), now.Day(), now.Hour(),
                       now.Minute(), now.Second());
}

// Keeps what lies at path next to it under a timestamped name and returns that name. With copy,
// a regular file is copied byte for byte and stays where it is (it may still be the best copy
// a kill leaves behind); otherwise, or when the copy fails, it is renamed away.
std::optional<std::string> KeepAside(const std::string& path, bool copy) {
    const std::string base = path + SaveGameManager::KEPT_SUFFIX + TimeStamp();
    std::string name = base;
    // rename would silently replace a file of the same name, so a free one is looked for first.
    // Files kept within one second become base, base-2, base-3 and so on up to base-1000.
    for (int n = 2; Exists(name); ++n) {
        if (n > 1000) {
            engine::Log::Error("[SaveGameManager] cannot keep {} aside: every name is taken", path);
            return std::nullopt;
        }
        name = base + "-" + std::to_string(n);
    }
    // The copy is flushed whatever the caller's flush setting is. If it fails, the partial copy is
    // deleted and its name is used for the rename below.
    if (copy) {
        std::string bytes, error;
        if (ReadRegularFile(path, bytes, error) && WriteNewFile(name, bytes, true)) return name;
        ::unlink(name.c_str());
    }
    if (std::rename(path.c_str(), name.c_str()) == 0) return name;
    engine::Log::Error("[SaveGameManager] cannot keep {} aside as {}: {}", path, name, ErrnoText());
    return std::nullopt;
}

// A group's file as read: nothing there, something that is no save, or a container.
struct StoredFile {
    enum class Read { Missing, Unreadable, Decoded } read = Read::Missing;
    std::optional<LoadGameDictionary> dict;
};

StoredFile ReadStored(const std::string& folder, const std::string& name, const std::string& key) {
    StoredFile f;
    if (!Exists(folder + name)) return f;
    // Unreadable is assumed until a container has been parsed, so a failed read, an empty key and
    // text that is no container all end in the same state.
    f.read = StoredFile::Read::Unreadable;
    if (auto bytes = SaveGameManager::ReadSaveFile(folder, name, key))
        f.dict = LoadGameDictionary::FromJson(*bytes);
    if (f.dict) f.read = StoredFile::Read::Decoded;
    return f;
}

// One record's copy in one file.
enum class Copy { Absent, NoValue, Damaged, Intact };

// Judges one record in one file. A missing or unreadable file counts as Absent, just like a key
// the container does not name. For Damaged and Intact, text points into f, so f has to outlive it;
// otherwise it is null.
Copy CheckRecord(const StoredFile& f, const std::string& key, const ISaveData& owner,
                 const std::string*& text, std::string& why) {
    text = nullptr;
    if (!f.dict) return Copy::Absent;
    text = f.dict->Find(key);
    if (!text) {
        if (!f.dict->Lists(key)) return Copy::Absent;
        why = "its key has no value";
        return Copy::NoValue;
    }
    auto record = SaveRecordJson::ParseObject(*text, &why);
    if (!record) return Copy::Damaged;
    // An exception from the owner's check counts as damage, so one owner cannot stop the load of
    // the others.
    try {
        if (owner.IsRecordIntact(*record)) return Copy::Intact;
    } catch (...) {
    }
    why = "not a record of its kind: " + SaveRecordJson::Excerpt(std::string_view(*text));
    return Copy::Damaged;
}

// The result becomes a string value inside the container, so ToJson escapes it once more: {"a":1}
// is stored as "{\"a\":1}".
std::string RecordText(const nlohmann::ordered_json& record) {
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

// Only the pointer is kept, so data has to stay alive until Reset or until another owner takes the
// name. A null pointer may be registered; saving and loading skip it.
void SaveGameManager::RegisterMandatoryData(const std::string& name, ISaveData* data) {
    mMandatory.owners.Set(name, data);
}

void SaveGameManager::RegisterOptionalData(const std::string& name, ISaveData* data) {
    mOptional.owners.Set(name, data);
}

// Forgets the owners and what was learned about the files of both groups, but leaves the files on
// disk alone.
void SaveGameManager::Reset() {
    mMandatory = Group{{}, MANDATORY_SAVE_NAME, false, {}};
    mOptional = Group{{}, OPTIONAL_SAVE_NAME, false, {}};
    mFlushToDisk = true;
}

// XOR undoes itself, so the same call scrambles and restores. With a key of 3 bytes, byte 4 is
// combined with key byte 1. An empty key is refused, since i % k would divide by zero.
bool SaveGameManager::Scramble(std::string& bytes, const std::string& key) {
    if (key.empty()) return false;
    const size_t k = key.size();
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ key[i % k]);
    return true;
}

// rotateMain is the caller's word that the main file is good. Without it the state is Unknown, and
// the old main file is replaced without becoming the backup or being kept aside. The states live
// in a local, so nothing learned here carries over to the next call.
bool SaveGameManager::WriteSaveFile(const std::string& folder, const std::string& name,
                                    const std::string& plain, bool hasBackup, bool rotateMain,
                                    const std::string& key, bool flush) {
    FilePair files;
    files.main = rotateMain ? FileState::Clean : FileState::Unknown;
    return WriteFile(folder, name, plain, hasBackup, key, flush, files);
}

// The order matters: the temporary file is complete before anything else is touched, then an
// unread main file is kept aside or a clean one rotated, and last the temporary file takes the
// main name. False means the new content is not in place; trouble with the backup alone still
// gives true.
bool SaveGameManager::WriteFile(const std::string& folder, const std::string& name, const std::string& plain,
                                bool hasBackup, const std::string& key, bool flush, FilePair& files) {
    const std::string path = folder + name;
    const std::string backup = folder + "_" + name;
    const std::string temp = path + TEMP_SUFFIX;
    std::string bytes = plain;
    if (!Scramble(bytes, key)) {
        engine::Log::Error("[SaveGameManager] cannot write {}: the device id is empty", path);
        return false;
    }
    if (!WriteTemp(temp, bytes, flush)) return false;

    // A main file the game could not read is never written over: it is kept aside first.
    const bool mainUnread = files.main == FileState::Unreadable || files.main == FileState::Damaged;
    if (mainUnread && !files.mainKeptAside && !Exists(path)) files.main = FileState::Missing;  // gone since
    if (mainUnread && !files.mainKeptAside && files.main != FileState::Missing) {
        // A Damaged file may still hold records that a load can use, so it is copied and stays in
        // place until the last rename. An Unreadable one is renamed away.
        const bool copy = files.main == FileState::Damaged;
        auto kept = KeepAside(path, copy);
        if (!kept) {
            ::unlink(temp.c_str());
            return false;
        }
        engine::Log::Warning(
            "[SaveGameManager] {} could not be read{}; kept aside as {} before it is written over", path,
            copy ? " in full" : "", *kept);
        // If the file is still there it was copied, and the flag keeps a retry from making another
        // copy when a later step fails.
        if (Exists(path)) {
            files.mainKeptAside = true;
        } else {
            files.main = FileState::Missing;
        }
    }

    // Until the last rename the previous main file (or, between the renames, the backup that it
    // became) is what a load finds. The old backup is deleted rather than renamed over: the
    // file system then has no replaced file to flush, which keeps the save fast. Only a main
    // file that loaded cleanly (or that this run wrote) becomes the backup, and no problem with
    // the backup keeps the main file from being written.
    bool rotated = false;
    if (hasBackup && files.main == FileState::Clean && Exists(path)) {
        std::string problem;
        // The old backup is about to go. One that could not be read is renamed aside, any other is
        // deleted, and if neither works the main file is not rotated.
        const bool backupUnread = files.backup == FileState::Unreadable || files.backup == FileState::Damaged;
        if (backupUnread && Exists(backup)) {
            if (auto kept = KeepAside(backup, false))
                engine::Log::Warning(
                    "[SaveGameManager] {} could not be read; kept aside as {} before it is replaced", backup,
                    *kept);
            else
                problem = "the backup could not be kept aside";
        } else if (::unlink(backup.c_str()) != 0 && errno != ENOENT) {
            problem = fmt::format("cannot delete {}: {}", backup, ErrnoText());
        }
        if (problem.empty()) {
            // Set before the rename, because the old backup is gone by now even if the main file
            // cannot be moved into its place.
            files.backup = FileState::Missing;
            if (std::rename(path.c_str(), backup.c_str()) == 0)
                rotated = true;
            else
                problem = fmt::format("cannot move {} to {}: {}", path, backup, ErrnoText());
        }
        // The flag stays set after the first problem, so a backup that keeps failing does not fill
        // the log at each save.
        if (!problem.empty() && !files.backupProblemLogged) {
            engine::Log::Error("[SaveGameManager] {}; {} is written without a new backup", problem, path);
            files.backupProblemLogged = true;
        }
    }
    if (rotated) files.backup = FileState::Clean;

    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        engine::Log::Error("[SaveGameManager] cannot move {} to {}: {}", temp, path, ErrnoText());
        ::unlink(temp.c_str());
        // After a failure part way through, what lies at the main file's name is not known.
        files.main = FileState::Unknown;
        return false;
    }
    if (flush) FlushFolder(folder);
    // This run wrote what now lies at the main name, so the next save may rotate it into the
    // backup.
    files.main = FileState::Clean;
    files.mainKeptAside = false;
    return true;
}

// A missing file gives nothing without a log entry, while a failed read is logged. The bytes
// returned are unscrambled but not yet parsed, so the caller has to find out whether they form a
// container.
std::optional<std::string> SaveGameManager::ReadSaveFile(const std::string& folder,
                                                         const std::string& fileName,
                                                         const std::string& key) {
    const std::string path = folder + fileName;
    if (!Exists(path)) return std::nullopt;
    if (key.empty()) {
        engine::Log::Error("[SaveGameManager] cannot read {}: the device id is empty", path);
        return std::nullopt;
    }
    std::string bytes, error;
    if (!ReadRegularFile(path, bytes, error)) {
        engine::Log::Error("[SaveGameManager] cannot read {}: {}", path, error);
        return std::nullopt;
    }
    Scramble(bytes, key);
    return bytes;
}

bool SaveGameManager::Save(bool mandatory, bool optional, bool hasBackup) {
    bool ok = true;
    // SaveGroup stands to the left of &&, so the optional group is still written after the
    // mandatory one has failed, and the result is false all the same.
    if (mandatory) ok = SaveGroup(mMandatory, hasBackup) && ok;
    if (optional) ok = SaveGroup(mOptional, hasBackup) && ok;
    return ok;
}

// Applies the checks of a load to the main file without handing anything to the owners. A record
// that is absent does not count as damage here, because the backup is not consulted to show that
// it once existed.
SaveGameManager::FileState SaveGameManager::ProbeMainFile(const Group& group) const {
    StoredFile f = ReadStored(Utility::GetSavePath(), group.fileName, Utility::GetUDID());
    if (f.read == StoredFile::Read::Missing) return FileState::Missing;
    if (f.read == StoredFile::Read::Unreadable) return FileState::Unreadable;
    if (!f.dict->Whole()) return FileState::Damaged;
    for (auto& [key, owner] : group.owners) {
        if (!owner) continue;
        const std::string* text = nullptr;
        std::string why;
        Copy c = CheckRecord(f, key, *owner, text, why);
        if (c == Copy::Damaged || c == Copy::NoValue) return FileState::Damaged;
    }
    return FileState::Clean;
}

bool SaveGameManager::SaveGroup(Group& group, bool hasBackup) {
    // The owners' flags are cleared as soon as their records are taken, so after a failed save
    // only retryPending still says that there is something to write.
    bool changed = group.retryPending;
    for (auto& [key, owner] : group.owners) changed = changed || (owner && owner->GetDataChanged());
    if (!changed) return true;

    std::string plain;
    try {
        LoadGameDictionary dict;
        // The file is replaced as a whole, so one changed owner is enough to have all of them
        // write their records again.
        for (auto& [key, owner] : group.owners) {
            if (!owner) continue;
            dict.Set(key, RecordText(owner->GetData()));
            owner->SetDataChanged(false);
        }
        plain = dict.ToJson();
    } catch (const std::exception& e) {
        engine::Log::Error("[SaveGameManager] {} not saved: {}", group.fileName, e.what());
        // Owners handled before the exception have already lost their changed flags; this makes
        // the next Save collect the whole group again.
        group.retryPending = true;
        return false;
    }

    // The state is Unknown when a last rename has failed, for instance. Probing first keeps a
    // damaged file from being rotated over a good backup.
    if (group.files.main == FileState::Unknown) {
        group.files.main = ProbeMainFile(group);
        group.files.mainKeptAside = false;
    }
    if (!WriteFile(Utility::GetSavePath(), group.fileName, plain, hasBackup, Utility::GetUDID(), mFlushToDisk,
                   group.files)) {
        group.retryPending = true;
        return false;
    }
    group.retryPending = false;
    return true;
}

void SaveGameManager::Load(bool mandatory, bool optional) {
    if (mandatory) LoadGroup(mMandatory);
    if (optional) LoadGroup(mOptional);
}

// For each owner the order of choice is an intact copy from the main file, an intact one from the
// backup, a damaged one from the main file, a damaged one from the backup, and last the empty
// text. The file states set at the end steer the next save.
void SaveGameManager::LoadGroup(Group& group) {
    if (group.owners.Empty()) return;
    const std::string& folder = Utility::GetSavePath();
    const std::string& key = Utility::GetUDID();
    const std::string mainPath = folder + group.fileName;
    const std::string backupName = std::string("_") + group.fileName;

    StoredFile main = ReadStored(folder, group.fileName, key);
    std::optional<StoredFile> backup;  // read only when the main file leaves something to find
    // Reads the backup on first use and keeps the result, so a main file in which each record is
    // intact costs one file read, and several damaged records cost two.
    auto backupFile = [&]() -> const StoredFile& {
        if (!backup) backup = ReadStored(folder, backupName, key);
        return *backup;
    };
    const bool mainDecoded = main.read == StoredFile::Read::Decoded;
    bool mainClean = mainDecoded && main.dict->Whole();
    bool backupClean = true;

    if (!mainDecoded) {
        const StoredFile& b = backupFile();
        const bool backupDecoded = b.read == StoredFile::Read::Decoded;
        if (main.read == StoredFile::Read::Unreadable && backupDecoded)
            engine::Log::Warning("[SaveGameManager] {} cannot be read; loaded its backup", mainPath);
        else if (main.read == StoredFile::Read::Unreadable)
            engine::Log::Warning(
                "[SaveGameManager] {} cannot be read and has no readable backup; "
                "every record starts from its defaults",
                mainPath);
        else if (b.read == StoredFile::Read::Unreadable)
            engine::Log::Warning(
                "[SaveGameManager] the backup of {} cannot be read; every record starts "
                "from its defaults",
                mainPath);
    } else if (!main.dict->Whole()) {
        engine::Log::Warning("[SaveGameManager] {} holds a different number of keys and values", mainPath);
    }

    for (auto& [name, owner] : group.owners) {
        if (!owner) continue;
        const std::string* mainText = nullptr;
        std::string mainWhy;
        const Copy mainCopy = CheckRecord(main, name, *owner, mainText, mainWhy);
        std::string chosen;
        if (mainCopy == Copy::Intact) {
            chosen = *mainText;
        } else {
            const std::string* backupText = nullptr;
            std::string backupWhy;
            const Copy backupCopy = CheckRecord(backupFile(), name, *owner, backupText, backupWhy);
            if (backupCopy == Copy::Damaged || backupCopy == Copy::NoValue) backupClean = false;
            // A record absent from both files, such as that of a newly added owner, leaves the
            // main file clean. If the backup has it and a decoded main file does not, the main
            // file counts as damaged, so the next save does not rotate it over the copy in the
            // backup.
            if (mainCopy != Copy::Absent || (mainDecoded && backupCopy != Copy::Absent)) mainClean = false;
            if (backupCopy == Copy::Intact) {
                chosen = *backupText;
                if (mainCopy != Copy::Absent)
                    engine::Log::Warning(
                        "[SaveGameManager] record \"{}\" of {} is damaged ({}); its copy in the "
                        "backup is used",
                        name, mainPath, mainWhy);
                else if (mainDecoded)
                    engine::Log::Warning(
                        "[SaveGameManager] record \"{}\" is missing from {}; its copy in the "
                        "backup is used",
                        name, mainPath);
            } else if (mainCopy == Copy::Damaged || backupCopy == Copy::Damaged) {
                // No intact copy anywhere: the newest damaged one is read as far as it goes.
                const bool fromMain = mainCopy == Copy::Damaged;
                // The main file is the newer of the two, so its damaged copy is preferred to a
                // damaged one in the backup.
                chosen = fromMain ? *mainText : *backupText;
                engine::Log::Error(
                    "[SaveGameManager] record \"{}\" of {}{} is damaged ({}) and has no intact copy; "
                    "it is read as far as it goes",
                    name, fromMain ? "" : "the backup of ", mainPath, fromMain ? mainWhy : backupWhy);
            } else if (mainCopy == Copy::NoValue || backupCopy == Copy::NoValue) {
                engine::Log::Error(
                    "[SaveGameManager] record \"{}\" of {} has no value and no intact copy; it starts "
                    "from its defaults",
                    name, mainPath);
            }
        }
        // When no copy was chosen, chosen is still empty and the owner takes its defaults. Success
        // goes straight to the next owner; a throw falls through to the second attempt below.
        try {
            owner->SetData(chosen);
            continue;
        } catch (const std::exception& e) {
            engine::Log::Error(
                "[SaveGameManager] record \"{}\" could not be restored ({}); it starts from its "
                "defaults",
                name, e.what());
        } catch (...) {
            engine::Log::Error(
                "[SaveGameManager] record \"{}\" could not be restored; it starts from its defaults", name);
        }
        try {
            // The first attempt may have stopped half way, so the owner is given the empty text to
            // start over. A second throw is only logged, and the remaining owners still get their
            // records.
            owner->SetData(std::string());
        } catch (...) {
            engine::Log::Error("[SaveGameManager] record \"{}\" cannot even start from its defaults", name);
        }
    }

    // A container counts as Clean only if its records passed and it has one value per key. Damaged
    // leads to a copy being kept aside at the next save, Clean to rotation.
    auto stateOf = [](const StoredFile& f, bool recordsClean) {
        if (f.read == StoredFile::Read::Missing) return FileState::Missing;
        if (f.read == StoredFile::Read::Unreadable) return FileState::Unreadable;
        return recordsClean && f.dict->Whole() ? FileState::Clean : FileState::Damaged;
    };
    group.files.main = stateOf(main, mainClean);
    // A backup that no record needed was never opened and stays Unknown, which lets WriteFile
    // delete it when a clean main file takes its place.
    group.files.backup = backup ? stateOf(*backup, backupClean) : FileState::Unknown;
    group.files.mainKeptAside = false;
}

}  // namespace Corvid
