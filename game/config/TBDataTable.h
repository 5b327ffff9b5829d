#pragma once
// TBDataTable<T>: the base of every config table asset, an ordered list of records with a key
// field. Asset form: {"primaryKeyName": "id", "records": [ {...}, ... ]}.
//
// Every table of this game is keyed by the record's `id`, reached through the record's Key()
// accessor. Lookups are linear scans in table order: the tables hold a few dozen rows.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace obol {

template <typename T>
class TBDataTable {
public:
    /// Records in table order: the order every "table order" rule refers to.
    std::vector<T> records;
    /// Name of the key field as the asset states it; only "id" is supported.
    std::string primaryKeyName = "id";

    TBDataTable() = default;

    /// The first record, in table order, whose key equals `key`; null when none has it.
    const T* GetRecord(int key) const {
        int i = GetRecordIndex(key);
        return i < 0 ? nullptr : &records[static_cast<size_t>(i)];
    }
    T* GetRecord(int key) {
        int i = GetRecordIndex(key);
        return i < 0 ? nullptr : &records[static_cast<size_t>(i)];
    }
    /// Index of that record, or -1.
    int GetRecordIndex(int key) const {
        for (size_t i = 0; i < records.size(); ++i)
            if (records[i].Key() == key) return static_cast<int>(i);
        return -1;
    }
    int Count() const { return static_cast<int>(records.size()); }
};

/// Reads the common part of a table asset. A key name other than "id" is logged and read as
/// "id", the only key field this game's records carry.
template <typename T>
void ReadTable(const nlohmann::json& j, TBDataTable<T>& table, const char* tableName) {
    table.primaryKeyName = j.value("primaryKeyName", std::string("id"));
    if (table.primaryKeyName != "id") {
        engine::Log::Error("[{}] unsupported key field '{}'; using 'id'", tableName, table.primaryKeyName);
        table.primaryKeyName = "id";
    }
    table.records = j.at("records").get<std::vector<T>>();
}

}  // namespace obol
