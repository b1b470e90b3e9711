#include "seed_field.h"

#include "landscape_seed.h"
#include "window_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include <cstdint>
#include <limits>

namespace {

// Decimal digits of the unsigned 32-bit range, nothing else: no sign, no spaces, no digits
// of other scripts. An empty field may still become one; what it holds when left is fixed
// up to the seed as it stands.
class TSeedValidator final : public QValidator {
public:
    TSeedValidator(const TLandscapeSeed& seed, QObject* parent) : QValidator(parent), seed_(seed) {}

    State validate(QString& text, int&) const override
    {
        if (text.isEmpty())
            return Intermediate;
        if (text.size() > 10)
            return Invalid;
        for (const QChar c : text)
            if (c < u'0' || c > u'9')
                return Invalid;
        return text.toULongLong() <= std::numeric_limits<uint32_t>::max() ? Acceptable : Invalid;
    }

    void fixup(QString& text) const override { text = QString::number(seed_.Value()); }

private:
    const TLandscapeSeed& seed_;
};

} // namespace

TSeedField::TSeedField(TLandscapeSeed& seed, QWidget* parent)
    : QGroupBox(QString::fromUtf8(observe_text::Landscape), parent), seed_(seed)
{
    Field = new QLineEdit(this);
    Field->setObjectName(QStringLiteral("Startwert"));
    Field->setValidator(new TSeedValidator(seed_, Field));
    Field->setMaxLength(10);
    Field->setMinimumWidth(Field->fontMetrics().horizontalAdvance(QStringLiteral("4294967295")) + 16);
    Field->setToolTip(QString::fromUtf8(observe_text::SeedHint));
    FreshButton = new QPushButton(QString::fromUtf8(observe_text::FreshSeed), this);
    FreshButton->setObjectName(QStringLiteral("Zufällig"));
    FreshButton->setToolTip(QString::fromUtf8(observe_text::FreshSeedHint));
    auto* row = new QHBoxLayout(this);
    row->addWidget(new QLabel(QString::fromUtf8(observe_text::Seed), this));
    row->addWidget(Field);
    row->addWidget(FreshButton);

    connect(Field, &QLineEdit::textEdited, this, [this] {
        if (Field->hasAcceptableInput())
            seed_.Set(uint32_t(Field->text().toULongLong()));
    });
    connect(FreshButton, &QPushButton::clicked, &seed_, &TLandscapeSeed::DrawFresh);
    connect(&seed_, &TLandscapeSeed::Changed, this, &TSeedField::Show);
    Show();
}

void TSeedField::Show()
{
    // The same number in another spelling (leading zeros) stays as the user typed it.
    if (!Field->hasAcceptableInput() || Field->text().toULongLong() != seed_.Value())
        Field->setText(QString::number(seed_.Value()));
}
