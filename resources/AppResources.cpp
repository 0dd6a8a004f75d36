// AppResources.cpp: reading the embedded pictures through the loaders in platform/.
#include "AppResources.h"

#include "IconFile.h"
#include "JpegImage.h"
#include "PointerTable.h"

QIcon ApplicationIcon()
{
    return LoadIconFile(QString::fromLatin1(MainIconResource));
}

QImage BackgroundPicture()
{
    return LoadJpegPicture(QString::fromLatin1(BackgroundResource));
}

void LoadGamePointers()
{
    LoadPointer(crGameDefault, QString::fromLatin1(WindowPointerResource));
    LoadPointer(crGameBoard, QString::fromLatin1(BoardPointerResource));
}
