// PointerTable.cpp: the pointer table, a map from slot number to pointer.
#include "PointerTable.h"

#include "CursorFile.h"

#include <QCoreApplication>
#include <QFile>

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
    QFile file(resource);
    QString error;
    std::optional<QCursor> pointer;
    if (!file.open(QIODevice::ReadOnly))
        error = file.errorString();
    else
        pointer = DecodeCursor(file.readAll(), &error);
    if (!pointer) {
        qWarning("pelvar: cannot read the pointer %s: %s", qPrintable(resource), qPrintable(error));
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
