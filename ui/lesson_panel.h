#pragma once

#include <QGroupBox>

class QLabel;
class QPushButton;
struct TLesson;

// A lesson's caption, large enough to be read at the back of a lecture hall, and its
// "Weiter", which goes on where the lesson waits. Page Down, which a presenter's remote
// sends, goes on too while it waits, wherever the focus is; else it keeps its meaning.
class TLessonPanel final : public QGroupBox {
    Q_OBJECT

public:
    static constexpr int CaptionPixels = 28;

    explicit TLessonPanel(QWidget* parent);

    // Hidden for a session that is no lesson.
    void Show(const TLesson& lesson);

    QLabel* Caption = nullptr;
    QPushButton* GoOnButton = nullptr;

signals:
    void GoOn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
