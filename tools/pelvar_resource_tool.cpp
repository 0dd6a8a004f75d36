// pelvar_resource_tool.cpp: draws the icon, the pointers and the background picture and
// writes them, byte for byte the same on every run, into the given resources folder.
#include "Backdrop.h"
#include "CurFile.h"
#include "IcoFile.h"
#include "IconPicture.h"
#include "JpegFile.h"
#include "PngBytes.h"
#include "PointerPictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

// Same name as the desktop entry, by which the desktop finds the program's icon.
constexpr char IconName[] = "org.example.pelvar";
constexpr int IconSizes[] = {256, 48, 32, 24, 16}; // the order of the icon file's directory
constexpr qsizetype BackdropLength = 140'950; // bytes

void write(const QDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw std::runtime_error("cannot create the folder for " + path.toStdString());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
    std::printf("%s: %lld bytes\n", qPrintable(name), static_cast<long long>(bytes.size()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RESOURCES-FOLDER\n", argv[0]);
        return 2;
    }
    try {
        const QDir folder(QString::fromLocal8Bit(argv[1]));

        QList<QImage> icons;
        for (const int size : IconSizes) {
            icons.append(DrawIcon(size));
            write(folder, QStringLiteral("icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(QLatin1String(IconName)),
                  PngBytes(icons.last()));
        }
        write(folder, QStringLiteral("pelvar.ico"), IcoBytes(icons));

        write(folder, QStringLiteral("pelvardef.cur"), CurBytes(DrawWindowPointer(), PointerHotspot));
        write(folder, QStringLiteral("pelvarfocus.cur"), CurBytes(DrawBoardPointer(), PointerHotspot));

        write(folder, QStringLiteral("background.jpg"),
              JpegBytesOfLength(DrawBackdrop(), BackdropLength, "Pelvar: bakgrundsbild"));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", argv[0], failure.what());
        return 1;
    }
    return 0;
}
