#include "framework/save/SaveRecordJson.h"

namespace Corvid {

bool SaveRecordJson::ReadInt(const nlohmann::json& record, const char* name, int& out) {
    auto it = record.find(name);
    if (it == record.end() || it->is_null()) return true;
    if (!it->is_number_integer()) return false;
    out = it->get<int>();
    return true;
}

}  // namespace Corvid
