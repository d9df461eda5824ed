/*
 * Builds a font dialog from family, style and size lists, effect boxes, a colour list and a sample
 * label, and lets every widget change redraw the sample through showSample. The constructor
 * records the family item, style row and size text it first shows, and choice() compares the
 * widgets against those records to hand back the given font's own values for whatever the user
 * left untouched. wantBold_ and wantItalic_ carry the last style the user picked across family
 * changes, so fillStyles can re-select the nearest style in each new family. The signal
 * connections are made only after the start state is set, so setting it up fires no handler.
 */
#include "ui/font_dialog.h"

#include "core/font_families.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelmora {
namespace {

// Item data roles on each style row holding its weight and slant; the style handler and choice()
// read them back.
constexpr int kBoldRole = Qt::UserRole;
constexpr int kItalicRole = Qt::UserRole + 1;

// Preset sizes; a size typed or given selects one only when its text matches exactly.
const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// A 24 by 12 pixmap filled with the colour, used as the colour list's icon.
QIcon swatch(const QColor &c)
{
    QPixmap p(24, 12);
    p.fill(c);
    return QIcon(p);
}

// Up to four significant digits, so 12 gives "12", which matches its preset, and 11.5 gives
// "11.5".
QString sizeText(double points) { return QString::number(points, 'g', 4); }

} // namespace

// Built once on first call; the constructor and the colour search both read this same list.
const QList<NamedColour> &FontDialog::colours()
{
    static const QList<NamedColour> list = {
        {QStringLiteral("Чорний"), QColor(0x00, 0x00, 0x00)},
        {QStringLiteral("Бордовий"), QColor(0x80, 0x00, 0x00)},
        {QStringLiteral("Зелений"), QColor(0x00, 0x80, 0x00)},
        {QStringLiteral("Оливковий"), QColor(0x80, 0x80, 0x00)},
        {QStringLiteral("Темно-синій"), QColor(0x00, 0x00, 0x80)},
        {QStringLiteral("Фіолетовий"), QColor(0x80, 0x00, 0x80)},
        {QStringLiteral("Бірюзовий"), QColor(0x00, 0x80, 0x80)},
        {QStringLiteral("Сірий"), QColor(0x80, 0x80, 0x80)},
        {QStringLiteral("Сріблястий"), QColor(0xC0, 0xC0, 0xC0)},
        {QStringLiteral("Червоний"), QColor(0xFF, 0x00, 0x00)},
        {QStringLiteral("Салатовий"), QColor(0x00, 0xFF, 0x00)},
        {QStringLiteral("Жовтий"), QColor(0xFF, 0xFF, 0x00)},
        {QStringLiteral("Синій"), QColor(0x00, 0x00, 0xFF)},
        {QStringLiteral("Пурпуровий"), QColor(0xFF, 0x00, 0xFF)},
        {QStringLiteral("Блакитний"), QColor(0x00, 0xFF, 0xFF)},
        {QStringLiteral("Білий"), QColor(0xFF, 0xFF, 0xFF)},
    };
    return list;
}

QString FontDialog::styleName(bool bold, bool italic)
{
    if (bold)
        return italic ? QStringLiteral("Жирний курсив") : QStringLiteral("Жирний");
    return italic ? QStringLiteral("Курсив") : QStringLiteral("Звичайний");
}

// The wanted style starts as the given font's, so the first fillStyles looks for that weight and
// slant.
FontDialog::FontDialog(const FontChoice &initial, QWidget *parent)
    : QDialog(parent), initial_(initial), wantBold_(initial.font.bold()), wantItalic_(initial.font.italic())
{
    setObjectName(QStringLiteral("FontDialog"));
    setWindowTitle(QStringLiteral("Шрифт"));

    const QFont &f = initial.font;
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Шрифт:")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Накреслення:")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Розмір:")), 0, 2);

    Family = new QListWidget;
    Family->setObjectName(QStringLiteral("Family"));
    Family->addItems(installedFamilyNames());
    Family->setMinimumWidth(200);
    grid->addWidget(Family, 1, 0, 2, 1);

    Style = new QListWidget;
    Style->setObjectName(QStringLiteral("Style"));
    Style->setMinimumWidth(130);
    grid->addWidget(Style, 1, 1, 2, 1);

    Size_Text = new QLineEdit;
    Size_Text->setObjectName(QStringLiteral("Size_Text"));
    // Allows 1 to 200 with two decimals and no exponent. The separator follows the locale, and
    // choice() turns a comma into a dot before parsing.
    auto *sizeCheck = new QDoubleValidator(1, 200, 2, Size_Text);
    sizeCheck->setNotation(QDoubleValidator::StandardNotation);
    Size_Text->setValidator(sizeCheck);
    grid->addWidget(Size_Text, 1, 2);
    Size = new QListWidget;
    Size->setObjectName(QStringLiteral("Size"));
    Size->setMaximumWidth(80);
    for (int s : kSizes)
        Size->addItem(QString::number(s));
    grid->addWidget(Size, 2, 2);

    auto *effects = new QGroupBox(QStringLiteral("Видозміна"));
    auto *effectsBox = new QVBoxLayout(effects);
    Strikeout = new QCheckBox(QStringLiteral("Закреслений"));
    Strikeout->setObjectName(QStringLiteral("Strikeout"));
    Underline = new QCheckBox(QStringLiteral("Підкреслений"));
    Underline->setObjectName(QStringLiteral("Underline"));
    effectsBox->addWidget(Strikeout);
    effectsBox->addWidget(Underline);
    effectsBox->addWidget(new QLabel(QStringLiteral("Колір:")));
    Colour = new QComboBox;
    Colour->setObjectName(QStringLiteral("Colour"));
    for (const NamedColour &c : colours())
        Colour->addItem(swatch(c.colour), c.name, c.colour);
    effectsBox->addWidget(Colour);
    effectsBox->addStretch();
    grid->addWidget(effects, 3, 0);

    auto *sampleBox = new QGroupBox(QStringLiteral("Зразок"));
    auto *sampleLayout = new QVBoxLayout(sampleBox);
    Sample = new QLabel(QStringLiteral("АаБбЇїЯя AaBbYyZz"));
    Sample->setObjectName(QStringLiteral("Sample"));
    Sample->setAlignment(Qt::AlignCenter);
    Sample->setMinimumSize(240, 80);
    Sample->setAutoFillBackground(true);
    sampleLayout->addWidget(Sample);
    grid->addWidget(sampleBox, 3, 1, 1, 2);

    Ok = new QPushButton(QStringLiteral("Ok"));
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setAutoDefault(false);
    Ok->setDefault(true);
    Cancel = new QPushButton(QStringLiteral("Відміна"));
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Cancel->setAutoDefault(false); // Enter is the Ok's alone
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Ok);
    buttons->addWidget(Cancel);

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addLayout(buttons);

    // The start: the family (an installed one with the font's style), the
    // style, the size, the effects and the colour. A colour that is not on
    // the list is kept as an entry of its own.
    const QString family = familyName(installedFamily(f.family(), f.bold(), f.italic()));
    // Matches the whole name, ignoring case. When nothing matches, startFamily_ stays null and no
    // family is current, which familyKept() still counts as kept.
    const QList<QListWidgetItem *> found = Family->findItems(family, Qt::MatchFixedString);
    if (!found.isEmpty()) {
        startFamily_ = found.constFirst();
        Family->setCurrentItem(startFamily_);
    }
    // The styles depend on the current family, so they are filled after it is chosen and before
    // the style row is recorded.
    fillStyles(f.bold(), f.italic());
    startStyle_ = Style->currentRow();
    // A font without a point size (pointSizeF not above 0) starts the box at 10.
    Size_Text->setText(sizeText(f.pointSizeF() > 0 ? f.pointSizeF() : 10));
    startSize_ = Size_Text->text();
    const QList<QListWidgetItem *> size = Size->findItems(Size_Text->text(), Qt::MatchExactly);
    if (!size.isEmpty())
        Size->setCurrentItem(size.constFirst());
    Strikeout->setChecked(f.strikeOut());
    Underline->setChecked(f.underline());
    // Compares rgb(), which ignores alpha; if two entries matched, the later one would win.
    int colour = -1;
    for (int i = 0; i < colours().size(); ++i)
        if (colours()[i].colour.rgb() == initial.colour.rgb())
            colour = i;
    if (colour < 0) {
        // Appended after the sixteen listed colours, so its index is count minus one.
        Colour->addItem(swatch(initial.colour), QStringLiteral("Поточний"), initial.colour);
        colour = Colour->count() - 1;
    }
    Colour->setCurrentIndex(colour);

    // Rebuilds the styles from the wanted style, not from the row that was current, so a bold
    // italic pick survives a family that lacks it and comes back in one that has it.
    connect(Family, &QListWidget::currentRowChanged, this, [this] {
        fillStyles(wantBold_, wantItalic_);
        showSample();
    });
    connect(Style, &QListWidget::currentRowChanged, this, [this] {
        // A style the user picks is the one looked for in other families.
        if (const QListWidgetItem *style = Style->currentItem()) {
            wantBold_ = style->data(kBoldRole).toBool();
            wantItalic_ = style->data(kItalicRole).toBool();
        }
        showSample();
    });
    // Picking a preset writes it into the text box, and that box's textChanged redraws the sample.
    // Empty text comes when the selection is cleared and leaves the box alone.
    connect(Size, &QListWidget::currentTextChanged, this, [this](const QString &text) {
        if (!text.isEmpty())
            Size_Text->setText(text);
    });
    connect(Size_Text, &QLineEdit::textChanged, this, &FontDialog::showSample);
    connect(Strikeout, &QCheckBox::toggled, this, &FontDialog::showSample);
    connect(Underline, &QCheckBox::toggled, this, &FontDialog::showSample);
    connect(Colour, &QComboBox::currentIndexChanged, this, &FontDialog::showSample);
    connect(Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    showSample();
}

// The styles the family has, the one nearest to the wanted weight and slant
// selected.
void FontDialog::fillStyles(bool bold, bool italic)
{
    // The blocker keeps clear() and setCurrentRow() from firing the style handler, so the wanted
    // style changes only on a user pick.
    const QSignalBlocker quiet(Style);
    Style->clear();
    const QString family = Family->currentItem() ? Family->currentItem()->text() : QString();
    int best = -1;
    int bestScore = -1;
    for (const bool b : {false, true})
        for (const bool i : {false, true}) {
            // With no current family, all four styles are listed.
            if (!family.isEmpty() && !familyHasStyle(family, b, i))
                continue;
            auto *item = new QListWidgetItem(styleName(b, i), Style);
            item->setData(kBoldRole, b);
            item->setData(kItalicRole, i);
            // Weight counts 2 and slant counts 1, and a tie keeps the earlier row (regular,
            // italic, bold, bold italic). For example, wanting bold italic in a family with
            // regular, italic and bold scores 0, 1 and 2, so bold is selected.
            const int score = (b == bold ? 2 : 0) + (i == italic ? 1 : 0);
            if (score > bestScore) {
                bestScore = score;
                best = Style->count() - 1;
            }
        }
    if (best >= 0)
        Style->setCurrentRow(best);
}

// The family is still the one shown for the given family (its substitute
// when the given one is not installed), or none was found to show.
bool FontDialog::familyKept() const { return Family->currentItem() == startFamily_; }

FontChoice FontDialog::choice() const
{
    FontChoice c;
    const QFont &given = initial_.font;
    const bool familyKept = this->familyKept();
    // The family by the name it was given while the user keeps it: a stored
    // family that is not installed here stays as stored.
    QFont f(familyKept ? given.family() : Family->currentItem()->text());
    // The given weight and slant come back only while both the family and the style row are as
    // they started; otherwise the selected row's flags are used.
    if (familyKept && Style->currentRow() == startStyle_) {
        f.setBold(given.bold());
        f.setItalic(given.italic());
    } else if (const QListWidgetItem *style = Style->currentItem()) {
        f.setBold(style->data(kBoldRole).toBool());
        f.setItalic(style->data(kItalicRole).toBool());
    }
    // The size counts as unchanged only while the text equals the recorded start text. Typed text
    // such as "11,5" parses to 11.5, and text that does not parse or is not above 0 gives 10.
    if (Size_Text->text() == startSize_ && given.pointSizeF() > 0) {
        f.setPointSizeF(given.pointSizeF()); // exact, not as the box rounds it
    } else {
        bool ok = false;
        const double points =
            QLocale::c().toDouble(QString(Size_Text->text()).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
        f.setPointSizeF(ok && points > 0 ? points : 10);
    }
    f.setStrikeOut(Strikeout->isChecked());
    f.setUnderline(Underline->isChecked());
    c.font = f;
    // Falls back to the given colour when the current entry holds no valid colour.
    c.colour = Colour->currentData().value<QColor>();
    if (!c.colour.isValid())
        c.colour = initial_.colour;
    return c;
}

void FontDialog::showSample()
{
    // The sample is drawn from choice(), so it shows exactly what Ok would return.
    const FontChoice c = choice();
    Sample->setFont(c.font);
    QPalette pal = Sample->palette();
    pal.setColor(QPalette::WindowText, c.colour);
    // White text needs a dark ground to be seen.
    pal.setColor(QPalette::Window, c.colour.lightness() > 200 ? QColor(0x40, 0x40, 0x40) : QColor(Qt::white));
    Sample->setPalette(pal);
}

} // namespace pelmora
