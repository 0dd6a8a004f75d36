// tst_swedishmenus.cpp: Qt's own texts in the dialogs are Swedish: the edit menu that a
// right-click opens on the name field or on a prompt line.
#include "SwedishTexts.h"
#include "UserInput.h"
#include "pibWin.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

class TestSwedishMenus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InstallSwedishTexts()); }
    void editMenuIsSwedish_data();
    void editMenuIsSwedish();
};

void TestSwedishMenus::editMenuIsSwedish_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("items"); // without their shortcuts

    // Qt's Swedish catalogue, as Debian's qt6-translations-l10n has it.
    QTest::newRow("the name field") << "edit"
                                    << QStringList{"&Ångra", "&Gör om", "Klipp &ut", "&Kopiera", "Klistra &in",
                                                   "Ta bort", "Markera alla"};
    QTest::newRow("the read-only prompt line") << "lbl" << QStringList{"&Kopiera", "Markera alla"};
}

void TestSwedishMenus::editMenuIsSwedish()
{
    QFETCH(QString, line);
    QFETCH(QStringList, items);

    TpibFrm dialog;
    dialog.edit->setText(QStringLiteral("Anna"));
    dialog.lbl->setText(QStringLiteral("Ange namnet på den blåa spelaren:"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* field = dialog.findChild<QLineEdit*>(line);
    QVERIFY(field);

    // A right-click through the window, as the platform delivers it, becomes a context-menu event.
    UserInput::click(field, UserInput::centre, Qt::RightButton);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());

    QStringList shown;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            shown << action->text().section('\t', 0, 0);
    }
    menu->close();
    QCOMPARE(shown, items);
}

QTEST_MAIN(TestSwedishMenus)
#include "tst_swedishmenus.moc"
