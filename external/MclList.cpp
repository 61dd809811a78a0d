#include "MclDef.h"
#include "MclHandle.h"

#include <stdexcept>

using mcl::handle;

// The music items of a conversion: full paths, in the order they were added.
struct MclList {
    std::vector<std::string> names;
};

MclListPtr MclListCreate()
{
    return MclListPtr(std::make_unique<MclList>().release());
}

void MclListFree(MclList* list)
{
    std::unique_ptr<MclList> owned(list);
}

void MclListAdd(MclList* list, const std::string& name, int type, int start, int length)
{
    if (type != 16 || start != 0 || length != 0)
        throw std::invalid_argument("MclListAdd: only file entries (16, 0, 0) are supported");
    // The entry text is "path;": the ";" ends the name field and is not part of the path. Only
    // that last one is dropped, since a file name may itself contain ";".
    std::string path = name;
    if (!path.empty() && path.back() == ';')
        path.pop_back();
    handle(list, "MclListAdd").names.push_back(std::move(path));
}

int MclListGetName(const MclList* list, int index, std::string& name)
{
    const auto& names = handle(list, "MclListGetName").names;
    name.clear();
    if (index < 0 || static_cast<size_t>(index) >= names.size())
        return 0;
    name = names[static_cast<size_t>(index)];
    return 1;
}
