// SwedishTexts.cpp: the game speaks Swedish whatever the user's locale, Qt's texts included.
#include "SwedishTexts.h"

#include <QCoreApplication>
#include <QTranslator>

bool InstallSwedishTexts()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral(":/translations/qt_sv.qm"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
