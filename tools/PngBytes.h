// PngBytes.h: a picture as PNG file bytes, with nothing in them that varies between runs.
#pragma once

#include <QByteArray>
#include <QImage>

QByteArray PngBytes(QImage image);
