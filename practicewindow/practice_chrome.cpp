/*
 * Builds and places the practice window's surrounding widgets: a toolbar strip of picture buttons
 * with a score panel, a question title bar, a status strip under the page, a progress panel, and a
 * handle strip beside the answer sheet. The constructor creates everything once and chooses the
 * status panels by attempt. Layout then places all of it from the host's size and the skin frame's
 * borders, finishing with LayStatusStrip. Panel widths come from panelWidth, which measures labels
 * by a "widest" sample and sets "over" labels on the label they name, so changing values move
 * nothing.
 */
#include "practicewindow/practice_chrome.h"

#include <QDate>
#include <QLocale>

#include "practicewindow/answer_sheet.h"
#include "practicewindow/question_list.h"
#include "ui/look.h"
#include "ui/skin_frame.h"
#include "ui/widget_kit.h"
#include "ui/units.h"

namespace qv {

namespace {

constexpr int kStripHeight = 62;   // toolbar strip, pixels
constexpr int kStatusHeight = 24;  // status strip under the page, pixels
// Inside a status panel: room before the first words, between words, after the last.
constexpr int kPanelStart = 6, kPanelGap = 4, kPanelEnd = 4;
// Indexed by button number alongside kPictures; the constructor reads kButtons entries from each,
// so kButtons may not exceed six.
constexpr const char* kCaptions[] = {"Save", "Mark", "Print", "Close", "Back", "Next"};
// Each name gets "_off.bmp" appended, so "save" loads save_off.bmp.
constexpr const char* kPictures[] = {"save", "mark", "print", "close", "back", "forward"};

QFont Font(double points, bool bold = false) { return UiFont(points, bold); }

QLabel* Text(QWidget* parent, const QString& name, const QString& text, const QFont& font) {
    QLabel* label = MakeLabel(parent, name, text, font);
    SetTextColour(label, kHeadingColour);
    return label;
}


}  // namespace

// The background picture is stretched to the panel. The 200-pixel width does not last: TxtRem and
// fmeMark are resized in the constructor, and the status panels by LayStatusStrip.
QLabel* PracticeChrome::Panel(const QString& name, const QString& picture, QWidget* parent) {
    auto* panel = new QLabel(parent);
    panel->setObjectName(name);
    panel->setPixmap(pictures_.Get(picture));
    panel->setScaledContents(true);
    panel->resize(200, kStatusHeight);
    return panel;
}

PracticeChrome::PracticeChrome(QWidget* host, PictureCache& pictures, Attempt which)
    : host_(host), pictures_(pictures) {
    ScnTabBG = new QWidget(host);
    ScnTabBG->setObjectName(QStringLiteral("ScnTabBG"));
    Fill(ScnTabBG, kStripColour);
    ScnTabBG->resize(400, kStripHeight);
    for (int i = 0; i < kButtons; ++i) {
        const QString name = TwoDigitName("ToolBar", i + 1);
        auto* button = new PictureButton(name, pictures_, ScnTabBG);
        button->SetPicture(QString::fromLatin1(kPictures[i]) + QStringLiteral("_off.bmp"));
        // Centred in the strip: a 48-pixel button in the 62-pixel strip sits at y = 7. Its x is
        // left to Layout.
        button->move(0, (kStripHeight - button->height()) / 2);
        auto* label = new CaptionLabel(TwoDigitName("lblTB", i + 1), QString::fromLatin1(kCaptions[i]), button);
        label->setFont(Font(8));
        SetTextColour(label, kHeadingColour);
        // The caption lies along the foot of its button: 17 pixels up from the bottom edge and 15
        // tall, leaving 2 pixels clear below.
        label->setGeometry(0, button->height() - 17, button->width(), 15);
        toolBar[i] = button;
        toolBarLabels[i] = label;
    }

    PaperSum = new QLabel(ScnTabBG);
    PaperSum->setObjectName(QStringLiteral("PaperSum"));
    PaperSum->setPixmap(pictures_.Get(QStringLiteral("pen.bmp")));
    PaperSum->adjustSize();
    // Centred in the strip like the buttons; Layout sets its x and width.
    PaperSum->move(0, (kStripHeight - PaperSum->height()) / 2);
    auto* scoreCaption = Text(PaperSum, QStringLiteral("ScoreCaption"), QStringLiteral("Score"), Font(8));
    scoreCaption->setGeometry(14, 6, 120, 14);
    PScoring = Text(PaperSum, QStringLiteral("PScoring"), QString(), Font(16, true));
    PScoring->setToolTip(QStringLiteral("Your score"));
    PScoring->setGeometry(14, 20, 170, 28);
    Scoring = Text(PaperSum, QStringLiteral("Scoring"), QString(), Font(8));
    Scoring->hide();
    PercentSign = Text(PaperSum, QStringLiteral("PercentSign"), QStringLiteral("%"), Font(12, true));
    PercentSign->hide();

    QnTitleBG = new QWidget(host);
    QnTitleBG->setObjectName(QStringLiteral("QnTitleBG"));
    Fill(QnTitleBG, QColor(231, 239, 250));
    QnTitle = Text(QnTitleBG, QStringLiteral("QnTitle"), QStringLiteral("Question 1"), Font(10, true));
    QnTitle->move(10, 3);

    RemQnsBG = new QWidget(host);
    RemQnsBG->setObjectName(QStringLiteral("RemQnsBG"));
    Fill(RemQnsBG, kStripColour);
    RemQnsBG->resize(400, kStatusHeight);
    TxtRem = Panel(QStringLiteral("TxtRem"), QStringLiteral("bottombg2.bmp"), RemQnsBG);
    TxtRemlbl = Text(TxtRem, QStringLiteral("TxtRemlbl"), QStringLiteral("Qns left:"), Font(8));
    // As narrow as its words and a two-digit number, so the status panels keep their room.
    const int captionWidth = TxtRemlbl->fontMetrics().horizontalAdvance(TxtRemlbl->text()) + 6;
    TxtRemlbl->setGeometry(kPanelStart, 0, captionWidth, kStatusHeight);
    RemQns = new QuestionList(TxtRem);
    RemQns->setObjectName(QStringLiteral("RemQns"));
    RemQns->setToolTip(QStringLiteral("Select a remaining question"));
    RemQns->setFont(Font(8));
    RemQns->setGeometry(kPanelStart + captionWidth, 2, 52, kStatusHeight - 4);
    // The panel wraps both caption and list: a caption advance of 46 gives a captionWidth of 52,
    // the list at x = 58, and a panel 58 + 52 + 6 = 116 wide.
    TxtRem->resize(RemQns->x() + RemQns->width() + kPanelStart, kStatusHeight);

    const bool secondAttempt = which == Attempt::Second;
    // Bot1's background depends on the attempt; Bot2 and Bot3 always use the same one.
    Bot1 = Panel(QStringLiteral("Bot1"), secondAttempt ? QStringLiteral("bottombg1.bmp") : QStringLiteral("bottombg3.bmp"),
                 RemQnsBG);
    Bot2 = Panel(QStringLiteral("Bot2"), QStringLiteral("bottombg3.bmp"), RemQnsBG);
    Bot3 = Panel(QStringLiteral("Bot3"), QStringLiteral("bottombg3.bmp"), RemQnsBG);
    if (secondAttempt) {
        Text(Bot1, QStringLiteral("SecondAttemptLabel"), QStringLiteral("Second Attempt"), Font(8, true))
            ->setGeometry(kPanelStart, 0, 150, kStatusHeight);
        // Bot2 is hidden and left out of statusPanels_, so LayStatusStrip never shows it; the
        // counts move to Bot3.
        Bot2->hide();
        statusPanels_ = {Bot1, Bot3};
    } else {
        statusPanels_ = {Bot1, Bot2, Bot3};
        Text(Bot1, QStringLiteral("ClockCaption"), QStringLiteral("Time:"), Font(8));
        lblClock = Text(Bot1, QStringLiteral("lblClock"), QStringLiteral("00:00:00"), Font(8, true));
        lblClock->setToolTip(QStringLiteral("Clock"));
        // panelWidth measures the "widest" text, so the clock keeps one width whatever time it
        // shows.
        lblClock->setProperty("widest", QStringLiteral("00:00:00"));
        LTime = Text(Bot1, QStringLiteral("LTime"), QString(), Font(8, true));
        LTime->setToolTip(QStringLiteral("Time taken"));
        // "over" puts LTime at lblClock's size and place; panelWidth gives it no width of its own.
        LTime->setProperty("over", QStringLiteral("lblClock"));
        LTime->hide();
        Text(Bot3, QStringLiteral("DateCaption"), QStringLiteral("Date:"), Font(8));
        lblDate = Text(Bot3, QStringLiteral("lblDate"), QString(), Font(8, true));
        lblDate->setToolTip(QStringLiteral("Today's date"));
        // A date with a two-digit day and month, in the locale's short format, so that dates with
        // fewer digits also fit.
        lblDate->setProperty("widest", QLocale().toString(QDate(2026, 12, 28), QLocale::ShortFormat));
        ETime = Text(Bot3, QStringLiteral("ETime"), QString(), Font(8, true));
        ETime->setToolTip(QStringLiteral("Date completed"));
        ETime->setProperty("over", QStringLiteral("lblDate"));
        ETime->hide();
    }
    QWidget* counts = secondAttempt ? Bot3 : Bot2;
    lblAnsweredQ = Text(counts, QStringLiteral("lblAnsweredQ"), QStringLiteral("0"), Font(8, true));
    lblAnsweredQ->setToolTip(QStringLiteral("Number of parts answered"));
    // Right-aligned in the "00" width, so a one-digit count sits next to "of".
    lblAnsweredQ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblAnsweredQ->setProperty("widest", QStringLiteral("00"));
    Text(counts, QStringLiteral("CountSeparator"), QStringLiteral("of"), Font(8));
    lblTotalQ = Text(counts, QStringLiteral("lblTotalQ"), QString(), Font(8, true));
    lblTotalQ->setToolTip(QStringLiteral("Total number of parts"));
    lblTotalQ->setProperty("widest", QStringLiteral("00"));
    Text(counts, QStringLiteral("CountCaption"), QStringLiteral("parts answered"), Font(8));

    fmeMark = Panel(QStringLiteral("fmeMark"), QStringLiteral("bottombg4.bmp"), RemQnsBG);
    fmeMark->resize(8 + kBars * 13, kStatusHeight);
    for (int k = 0; k < kBars; ++k) {
        auto* bar = new QLabel(fmeMark);
        bar->setObjectName(TwoDigitName("imgBar", k + 1));
        bar->setPixmap(pictures_.Get(QStringLiteral("progressbar.bmp")));
        bar->setScaledContents(true);
        bar->setGeometry(5 + k * 13, 4, 12, 16);
        bar->hide();
        imgBar[k] = bar;
    }
    fmeMark->hide();

    PicHideAns = new QWidget(host);
    PicHideAns->setObjectName(QStringLiteral("PicHideAns"));
    Fill(PicHideAns, kStripColour);
    PicHideAns->resize(12, 100);
    ImgHandle = new ClickableLabel(PicHideAns);
    ImgHandle->setObjectName(QStringLiteral("ImgHandle"));
    ImgHandle->setPixmap(pictures_.Get(QStringLiteral("Handle.bmp")));
    ImgHandle->adjustSize();
    ImgHandle->setToolTip(QStringLiteral("Hide answer sheet"));
    ImgHandle->setCursor(Qt::PointingHandCursor);
}

void PracticeChrome::ShowScore(const QString& percent) {
    PScoring->setText(percent);
    PScoring->adjustSize();
    PercentSign->adjustSize();
    // The sign sits 1 pixel right of the score, with its bottom 3 pixels above the score's bottom.
    PercentSign->move(PScoring->x() + PScoring->width() + 1,
                      PScoring->y() + PScoring->height() - PercentSign->height() - 3);
    PercentSign->setVisible(!percent.isEmpty());
}

// Adds both borders and every button with a gap after each, plus half the pen picture, because
// Layout still shows the score panel at half its width.
int PracticeChrome::NarrowestWidth(const SkinFrame& frame) const {
    const int gap = TwipsToPixels(120);
    int width = frame.BLeft->width() + frame.BRight->width() + gap;
    for (const PictureButton* button : toolBar) width += button->width() + gap;
    return width + pictures_.Get(QStringLiteral("pen.bmp")).width() / 2 + gap;
}

void PracticeChrome::Layout(const SkinFrame& frame, QWidget* page, AnswerSheet* sheet, bool sheetShown) {
    const int w = host_->width();
    const int h = host_->height();
    const int left = frame.BLeft->width();
    const int right = frame.BRight->width();
    const int bottom = frame.BBot->height();
    ScnTabBG->setGeometry(left, frame.BTopLeft->height(), w - left - right, kStripHeight);
    const int gap = TwipsToPixels(120);
    int x = gap;
    // The first four buttons run left to right from one gap in; x ends just after the fourth,
    // where the score panel may begin.
    for (int i = 0; i < 4; ++i) {
        toolBar[i]->move(x, toolBar[i]->y());
        x += toolBar[i]->width() + gap;
    }
    // Next keeps to the right edge and Back stands one gap to its left; toolBar[4] and toolBar[5]
    // are reached directly, so there must be at least six buttons.
    toolBar[5]->move(ScnTabBG->width() - toolBar[5]->width() - gap, toolBar[5]->y());
    toolBar[4]->move(toolBar[5]->x() - toolBar[4]->width() - gap, toolBar[4]->y());
    // The score panel stands at its place from the right edge, but never
    // over the Back button or the left group.
    const int natural = pictures_.Get(QStringLiteral("pen.bmp")).width();
    // With a gap of 8 and a 200-pixel pen picture: x = 300, Back at 700 and the 4095-twip limit at
    // 450 give min(450, 492) = 450, then max(300, 450) = 450, with width min(200, 242) = 200. With
    // Back at 400 instead, the panel starts at 300 with a width of 92 and is hidden.
    const int sumLeft = std::max(x, std::min(w - TwipsToPixels(4095), toolBar[4]->x() - gap - natural));
    const int sumWidth = std::min(natural, toolBar[4]->x() - gap - sumLeft);
    PaperSum->setScaledContents(sumWidth != natural);
    // sumWidth goes negative once x passes Back's gap, so it is clamped to 0.
    PaperSum->setGeometry(sumLeft, PaperSum->y(), std::max(sumWidth, 0), PaperSum->height());
    PaperSum->setVisible(sumWidth >= natural / 2);

    const int top = ScnTabBG->y() + ScnTabBG->height();
    const int bodyHeight = h - top - bottom;
    sheet->setGeometry(sheetShown ? w - right - sheet->width() : w, top, sheet->width(), bodyHeight);
    // A scroll bar at the window's right edge stops above the size grip.
    const int gripTop = frame.Sizer ? frame.Sizer->y() : h;
    // When shown, the sheet is given how far the body reaches below the grip's top, which is
    // negative when the grip lies lower; when hidden, it gets 0.
    sheet->Relayout(sheetShown ? top + bodyHeight - gripTop : 0);
    // The handle strip lies just left of a shown sheet, or against the right border when the sheet
    // is hidden.
    PicHideAns->setGeometry(sheetShown ? sheet->x() - PicHideAns->width() : w - right - PicHideAns->width(), top,
                            PicHideAns->width(), bodyHeight);
    ImgHandle->move((PicHideAns->width() - ImgHandle->width()) / 2, (bodyHeight - ImgHandle->height()) / 2);
    // The page takes what is left between the borders after the handle strip and, if it is shown,
    // the sheet.
    const int pageWidth = w - left - right - PicHideAns->width() - (sheetShown ? sheet->width() : 0);
    // The question title stands above the page (a page of rich text cannot
    // keep a margin free under a title lying over it).
    QnTitleBG->setGeometry(left + HimetricToPixels(320), top + HimetricToPixels(120),
                           pageWidth - HimetricToPixels(640), QnTitle->sizeHint().height() + 6);
    QnTitle->resize(QnTitleBG->width() - 20, QnTitle->sizeHint().height());
    const int pageTop = QnTitleBG->y() + QnTitleBG->height() + HimetricToPixels(60);
    page->setGeometry(left, pageTop, pageWidth, top + bodyHeight - kStatusHeight - pageTop);
    RemQnsBG->setGeometry(left, page->y() + page->height(), pageWidth, kStatusHeight);
    LayStatusStrip();
    QnTitleBG->raise();
}

// Remaining questions at the left, the status panels at the right, each as
// wide as its words: as many of them as fit whole, kept from the left (a
// panel with too little room is left out rather than cut). The progress panel
// lies over the remaining questions while a paper is marked.
void PracticeChrome::LayStatusStrip() {
    const int w = RemQnsBG->width();
    TxtRem->move(0, 0);
    std::vector<int> widths;
    for (QLabel* panel : statusPanels_) widths.push_back(panelWidth(panel));
    std::size_t kept = 0;
    // Panels are kept greedily from the left. With w = 500 and TxtRem 116 wide, there are 384
    // pixels of room; widths 150, 120 and 140 keep two (270), since the third would need 410.
    for (int used = 0; kept < widths.size() && used + widths[kept] <= w - TxtRem->width(); ++kept) used += widths[kept];
    int x = w;
    // Placed from the right, last kept panel first, so the kept panels sit flush right in their
    // order; x ends at the leftmost kept panel, or at w if none is kept.
    for (std::size_t i = statusPanels_.size(); i-- > 0;) {
        statusPanels_[i]->setVisible(i < kept);
        if (i >= kept) continue;
        x -= widths[i];
        statusPanels_[i]->setGeometry(x, 0, widths[i], kStatusHeight);
    }
    // The progress panel keeps clear of the status panels: narrower bars when room is short.
    const int room = std::max(TxtRem->width(), x);
    // The spacing is clamped to 4..13, so bars never spread past the 13-pixel spacing the
    // constructor gave them, nor shrink below 3 pixels wide.
    const int step = std::clamp((room - 8) / kBars, 4, 13);
    fmeMark->setGeometry(0, 0, std::min(8 + kBars * 13, 8 + kBars * step), kStatusHeight);
    for (int k = 0; k < kBars; ++k) imgBar[k]->setGeometry(5 + k * step, 4, step - 1, 16);
}

// Lays a panel's labels side by side and gives the width they need.
int PracticeChrome::panelWidth(QLabel* panel) {
    int x = kPanelStart;
    // Direct children only, in child order; labels made earlier come first, which the "over" case
    // below relies on.
    for (QLabel* label : panel->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        // A label shown in another's place takes its place.
        const QString over = label->property("over").toString();
        if (!over.isEmpty()) {
            if (auto* other = panel->findChild<QLabel*>(over)) {
                // The named label must come earlier among the children, or this copies its size
                // and place from before it was laid out.
                label->setFixedSize(other->size());
                label->move(other->pos());
            }
            continue;
        }
        const QString widest = label->property("widest").toString();
        // Measured by the "widest" sample when there is one, and otherwise by the text shown now.
        const int width = label->fontMetrics().horizontalAdvance(widest.isEmpty() ? label->text() : widest);
        // A fixed size: a label that shows another time or count asks for no new layout.
        label->setFixedSize(width + 2, kStatusHeight);
        label->move(x, 0);
        x += width + kPanelGap;
    }
    // For example, with "Time:" 30 wide and the clock 50 wide, x runs 6, 40, 94 (LTime is
    // skipped), and the panel is 98 wide.
    return x + kPanelEnd;
}

}  // namespace qv
