#include "lesson_panel.h"

#include "lesson.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <string_view>

namespace {

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

TLessonPanel::TLessonPanel(QWidget* parent) : QGroupBox(Text(LessonTexts.Heading), parent)
{
    setObjectName(QStringLiteral("Lektion"));
    Caption = new QLabel(this);
    Caption->setObjectName(QStringLiteral("Bildunterschrift"));
    // The script's words as they stand: no markup of theirs is read, no picture loaded.
    Caption->setTextFormat(Qt::PlainText);
    Caption->setWordWrap(true);
    Caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont big = Caption->font();
    big.setPixelSize(CaptionPixels);
    Caption->setFont(big);
    // Room for two lines at the least, so that a caption of one or two moves nothing below
    // it; a longer one takes what room the window has, but never needs more than it.
    Caption->setMinimumHeight(2 * Caption->fontMetrics().lineSpacing());

    GoOnButton = new QPushButton(Text(LessonTexts.GoOn), this);
    GoOnButton->setObjectName(QStringLiteral("Weiter"));
    GoOnButton->setToolTip(Text(LessonTexts.GoOnHint));
    GoOnButton->setEnabled(false);

    auto* row = new QHBoxLayout(this);
    // The panel shares its column with both charts, within a small screen's height.
    const QMargins margins = row->contentsMargins();
    row->setContentsMargins(margins.left(), margins.top() / 2, margins.right(), margins.bottom() / 2);
    row->addWidget(Caption, 1);
    row->addWidget(GoOnButton, 0, Qt::AlignBottom);
    connect(GoOnButton, &QPushButton::clicked, this, &TLessonPanel::GoOn);
    setVisible(false);
}

void TLessonPanel::Show(const TLesson& lesson)
{
    setVisible(lesson.Shown);
    Caption->setText(QString::fromStdString(lesson.Caption));
    GoOnButton->setEnabled(lesson.Waiting);
    setTitle(lesson.Waiting ? Text(LessonTexts.Heading) + QStringLiteral(" – ") + Text(LessonTexts.WaitingNote)
                            : Text(LessonTexts.Heading));
    // While it waits, the whole application's keys pass here first.
    if (lesson.Waiting)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool TLessonPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // A dialog opened meanwhile keeps its keys.
    if (key->key() != Qt::Key_PageDown || (key->modifiers() & ~Qt::KeypadModifier) != 0 ||
        QApplication::activeModalWidget() != nullptr)
        return false;
    // A key held down goes on once, not through every wait that follows.
    if (!key->isAutoRepeat())
        emit GoOn();
    return true;
}
