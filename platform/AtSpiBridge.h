// AtSpiBridge.h: what Qt 6.4's AT-SPI bridge cannot tell a screen reader, told beside it.
#pragma once

// Once Qt's bridge to the accessibility bus is up, this answers two questions Qt 6.4
// answers wrongly, and hands every other question to Qt:
// - A checkable push button is what AT-SPI calls a toggle button, which screen readers read
//   as pressed or not; Qt reports a plain push button, whose checked state Orca never speaks.
// - A text without attributes is one run, where Qt reports an empty one.
// Does nothing where there is no AT-SPI (Windows, macOS, no accessibility bus). Call again
// when a window shows: Qt may join the bus only after the program starts.
void AnswerAtSpiQuestions();

class QObject;
class QString;

// Tells the screen reader the new name of `object` in the name-change event itself. Qt 6.4's
// event carries no name, and Orca, which speaks the name a focused control's event carries,
// says nothing then: a button whose caption is its value ("5 i rad") would change unheard.
void ReportNewName(QObject& object, const QString& name);
