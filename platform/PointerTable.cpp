// PointerTable.cpp: the pointer table, a map from slot number to pointer.
#include "PointerTable.h"

#include "CursorFile.h"
#include "ResourceFile.h"

#include <QCoreApplication>

#include <map>

namespace {

void clearTable();

std::map<int, QCursor>& table()
{
    static std::map<int, QCursor> pointers;
    static const bool cleared = [] {
        // Pointers hold pixmaps, which should not outlive the application.
        qAddPostRoutine(clearTable);
        return true;
    }();
    Q_UNUSED(cleared);
    return pointers;
}

void clearTable()
{
    table().clear();
}

} // namespace

bool LoadPointer(int slot, const QString& resource)
{
    const std::optional<QCursor> pointer = ReadOrWarn("pointer", resource, DecodeCursor);
    if (!pointer) {
        table().erase(slot);
        return false;
    }
    table().insert_or_assign(slot, *pointer);
    return true;
}

QCursor Pointer(int slot)
{
    const auto& pointers = table();
    const auto found = pointers.find(slot);
    return found == pointers.end() ? QCursor(Qt::ArrowCursor) : found->second;
}
