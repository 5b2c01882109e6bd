// A player in a real X server: it plays the game only through X input
// (xdotool) and screenshots (through one held X connection), knowing nothing but what
// the screen shows, and after every action checks that the screen shows what
// the game's rules say it should.
//   e2e_player WINDOW_ID DATA_DIR SHOTS_DIR
// Exit 0 after "Beenden" was clicked at the end of a lost (or won) game; the
// last line of SHOTS_DIR/result.txt is "lost" or "won".
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <functional>
#include <optional>

#include "tools/e2e/screen.h"
#include "tools/e2e/x_grab.h"

namespace e2e {
namespace {

int Suit(int code) { return (code - 1) / 13; }
int Rank(int code) { return (code - 1) % 13 + 1; }
bool Red(int code) { return Suit(code) == 0 || Suit(code) == 2; }
// A card fits onto t when it is of the other colour and one rank lower.
bool FitsOn(int base, int t) { return Red(base) != Red(t) && Rank(base) + 1 == Rank(t); }

std::string Describe(const ColumnView& col) {
    if (col.empty) return "empty";
    std::string s = std::to_string(col.hidden) + " down;";
    for (size_t i = 0; i < col.run.size(); ++i)
        s += " " + ((col.pending && i + 1 == col.run.size()) ? std::string("back")
                                                             : CardName(col.run[i]));
    return s;
}

std::string Describe(const Seen& s) {
    switch (s.look) {
        case Look::Empty:
            return "Leer";
        case Look::Back:
            return "Back_ganz";
        case Look::Face:
            return CardName(s.code);
        default:
            return "unreadable";
    }
}

std::string PointerText(int p) {
    if (p == kPointerNone) return "hidden";
    if (p == kPointerWaste) return "over the waste";
    return "over column " + std::to_string(p + 1);
}

// A face whose code is 0 in the expectation stands for any face.
bool SeenFits(const Seen& want, const Seen& got) {
    if (want.look != got.look) return false;
    return want.look != Look::Face || want.code == 0 || want.code == got.code;
}

bool ColumnFits(const ColumnView& want, const ColumnView& got) {
    if (want.hidden != got.hidden || want.empty != got.empty || want.pending != got.pending ||
        want.run.size() != got.run.size())
        return false;
    for (size_t i = 0; i < want.run.size(); ++i)
        if (want.run[i] != 0 && want.run[i] != got.run[i]) return false;
    return true;
}

// What the round text must do after an action.
enum class StatusRule { Same, Changes };

struct Want {
    TableView table;
    StatusRule status = StatusRule::Same;
};

// The win picture's place (Diddle: 4080, 960 twips; 3420 x 3630), in pixels.
const QRect kWinPicture(272, 64, 228, 242);

// Everything that differs between what the rules say and what is shown.
std::string Differences(const Want& want, const TableView& before, const TableView& got) {
    std::string d = got.error;
    for (int f = 0; f < 8; ++f)
        if (!SeenFits(want.table.foundation[f], got.foundation[f]))
            d += "foundation " + std::to_string(f + 1) + " shows " + Describe(got.foundation[f]) +
                 ", expected " + Describe(want.table.foundation[f]) + "\n";
    if (!SeenFits(want.table.stock, got.stock))
        d += "the stock shows " + Describe(got.stock) + ", expected " + Describe(want.table.stock) +
             "\n";
    if (!SeenFits(want.table.waste, got.waste))
        d += "the waste shows " + Describe(got.waste) + ", expected " + Describe(want.table.waste) +
             "\n";
    for (int c = 0; c < 10; ++c)
        if (!ColumnFits(want.table.column[c], got.column[c]))
            d += "column " + std::to_string(c + 1) + " shows " + Describe(got.column[c]) +
                 ", expected " + Describe(want.table.column[c]) + "\n";
    if (want.table.pointer != got.pointer)
        d += "the pointer is " + PointerText(got.pointer) + ", expected " +
             PointerText(want.table.pointer) + "\n";
    const bool same = got.status == before.status;
    if (want.status == StatusRule::Same && !same) d += "the round text changed\n";
    if (want.status == StatusRule::Changes && same) d += "the round text did not change\n";
    return d;
}

class Player {
  public:
    Player(QString window, QString shots) : window_(std::move(window)), shots_(std::move(shots)) {}

    Pictures pics;

    int Run();

  private:
    // X input and screenshots.
    void Xdo(const QStringList& args);
    QImage Shot(const QString& window = {});
    void Save(const QImage& image, const QString& name);
    void Click(int x, int y, bool twice = false);
    std::optional<QString> WaitWindow(const QString& title, int ms);
    bool WindowGone(const QString& id, int ms);
    [[noreturn]] void Fail(const std::string& what);
    void Log(const std::string& line);

    // Polls the screen until it shows want, then checks that it stays so.
    TableView Expect(const Want& want, const std::string& action);

    // Moves of the game, each checked against the rules.
    void NewGame();
    void TurnStock();
    void SelectColumn(int s);
    void MoveRun(int s, int t);
    void ProbeRefusedMove(int s, int t, bool toEmpty);
    void WasteOnto(int t);
    void TurnUp(int c);
    void ToFoundation(int c);  // c = -1 for the waste
    // before: the win picture's place (kWinPicture) as it was before the last card's click.
    void ExpectWinPicture(const QImage& before, const std::string& card);
    void Loss();
    bool Step();
    void Windows();

    Want Unchanged() const { return {cur_, StatusRule::Same}; }
    int FoundationFor(int card) const;
    void CheckRoundText(const TableView& after);

    QString window_, shots_;
    XGrab grab_;
    TableView cur_;
    // What the player counted itself: the cards left in the stock, the
    // round's cards per click, and the waste from the bottom up (0 where a
    // card was covered before the player saw it).
    int deck_ = 0, draw_ = 3;
    std::vector<int> waste_, stockOrder_;
    std::vector<QImage> roundTexts_;
    int actions_ = 0, probes_ = 0, emptyProbes_ = 0;
    bool won_ = false;
    QElapsedTimer lastClick_;
    int lastX_ = -100, lastY_ = -100;
};

void Player::Log(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void Player::Fail(const std::string& what) {
    Save(Shot(), "failure.png");
    std::fprintf(stderr, "FAIL after %d actions: %s\n", actions_, what.c_str());
    std::exit(1);
}

void Player::Xdo(const QStringList& args) {
    QProcess p;
    p.start("xdotool", args);
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        Fail("xdotool " + args.join(' ').toStdString() + " failed");
}

QImage Player::Shot(const QString& window) {
    return grab_.Window((window.isEmpty() ? window_ : window).toULong(nullptr, 0));
}

void Player::Save(const QImage& image, const QString& name) { image.save(shots_ + "/" + name); }

void Player::Click(int x, int y, bool twice) {
    // Two clicks at one place within the double-click interval (400 ms)
    // would be a double-click: single clicks there wait for it to pass.
    if (lastClick_.isValid() && std::abs(x - lastX_) < 8 && std::abs(y - lastY_) < 8 &&
        lastClick_.elapsed() < 550)
        QThread::msleep(550 - lastClick_.elapsed());
    QStringList args{"mousemove",        "--window",         window_,
                     QString::number(x), QString::number(y), "click"};
    if (twice)
        args << "--repeat"
             << "2"
             << "--delay"
             << "80";
    args << "1";
    Xdo(args);
    lastClick_.start();
    lastX_ = x;
    lastY_ = y;
    ++actions_;
}

std::optional<QString> Player::WaitWindow(const QString& title, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QProcess p;
        p.start("xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"});
        p.waitForFinished(5000);
        const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        if (!out.isEmpty()) return out.split('\n').first();
        QThread::msleep(50);
    }
    return std::nullopt;
}

bool Player::WindowGone(const QString& id, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QProcess p;
        p.start("xdotool", {"search", "--onlyvisible", "--name", ".*"});
        p.waitForFinished(5000);
        if (!QString::fromUtf8(p.readAllStandardOutput()).split('\n').contains(id)) return true;
        QThread::msleep(50);
    }
    return false;
}

TableView Player::Expect(const Want& want, const std::string& action) {
    QElapsedTimer t;
    t.start();
    std::string diff;
    while (t.elapsed() < 5000) {
        TableView got = pics.Read(Shot());
        diff = Differences(want, cur_, got);
        if (diff.empty()) {
            // The screen must stay so: an intermediate picture that happened
            // to fit is caught here.
            QThread::msleep(120);
            got = pics.Read(Shot());
            diff = Differences(want, cur_, got);
            if (diff.empty()) {
                cur_ = got;
                return got;
            }
        }
        QThread::msleep(40);
    }
    Fail(action + ":\n" + diff);
}

int Player::FoundationFor(int card) const {
    for (int f : {Suit(card), Suit(card) + 4}) {
        const Seen& top = cur_.foundation[f];
        if (top.look == Look::Empty && Rank(card) == 1) return f;
        if (top.look == Look::Face && top.code + 1 == card) return f;
    }
    return -1;
}

void Player::NewGame() {
    Xdo({"windowfocus", "--sync", window_});
    Xdo({"key", "Return"});  // the focus starts on "neues Spiel"
    const auto box = WaitWindow("Doppelpatience", 5000);
    if (!box) Fail("Enter on \"neues Spiel\" brought no question");
    Save(Shot(*box), "question.png");
    Xdo({"windowfocus", "--sync", *box});
    Xdo({"key", "Return"});  // "Ja" is the default
    if (!WindowGone(*box, 5000)) Fail("the question stayed after Enter");
    Want want;
    for (auto& f : want.table.foundation) f = {Look::Empty, 0};
    want.table.stock = {Look::Back, 0};
    want.table.waste = {Look::Empty, 0};
    for (int c = 0; c < 10; ++c) want.table.column[c] = {9 - c, {0}, false, false};
    want.table.pointer = kPointerNone;
    want.status = StatusRule::Changes;  // the empty status line gets the first round
    const TableView dealt = Expect(want, "the deal");
    Save(Shot(), "deal.png");
    roundTexts_.push_back(dealt.status);
    deck_ = 49;
    draw_ = 3;
    std::string line = "dealt:";
    for (int c = 0; c < 10; ++c) line += " " + CardName(dealt.column[c].run[0]) + ",";
    Log(line);
}

void Player::CheckRoundText(const TableView& after) {
    for (const QImage& old : roundTexts_)
        if (old == after.status) Fail("the round text shows an earlier round again");
    roundTexts_.push_back(after.status);
}

void Player::TurnStock() {
    Want want = Unchanged();
    if (deck_ > 0) {
        const int n = std::min(draw_, deck_);
        for (int k = 0; k < n; ++k) {
            waste_.push_back(stockOrder_.empty() ? 0 : stockOrder_.front());
            if (!stockOrder_.empty()) stockOrder_.erase(stockOrder_.begin());
        }
        deck_ -= n;
        want.table.waste = {Look::Face, waste_.back()};
        want.table.stock = {deck_ > 0 ? Look::Back : Look::Empty, 0};
        Click(700, 56);
        const TableView got = Expect(want, "turning up " + std::to_string(n) + " cards");
        waste_.back() = got.waste.code;
        Log("stock: " + CardName(got.waste.code) + " on top, " + std::to_string(deck_) + " left");
        return;
    }
    // The waste is turned over: the next round turns the cards up in the
    // same order.
    stockOrder_ = waste_;
    deck_ = static_cast<int>(waste_.size());
    waste_.clear();
    --draw_;
    want.table.waste = {Look::Empty, 0};
    want.table.stock = {deck_ > 0 ? Look::Back : Look::Empty, 0};
    want.status = StatusRule::Changes;
    Click(700, 56);
    CheckRoundText(Expect(want, "turning the waste over"));
    Save(Shot(), QStringLiteral("round%1.png").arg(4 - draw_));
    Log("round " + std::to_string(4 - draw_) + ": " + std::to_string(deck_) + " cards");
}

void Player::SelectColumn(int s) {
    Want want = Unchanged();
    want.table.pointer = s;
    Click(ColumnLeft(s) + 36, ExposedTop(cur_.column[s]) + 60);
    Expect(want, "selecting column " + std::to_string(s + 1));
}

void Player::MoveRun(int s, int t) {
    SelectColumn(s);
    Want want = Unchanged();
    ColumnView& from = want.table.column[s];
    ColumnView& to = want.table.column[t];
    if (to.empty) to = {to.hidden, {}, false, false};
    to.run.insert(to.run.end(), from.run.begin(), from.run.end());
    if (from.hidden > 0)
        from = {from.hidden - 1, {0}, true, false};
    else
        from = {0, {}, false, true};
    want.table.pointer = kPointerNone;
    const ColumnView target = cur_.column[t];
    Click(ColumnLeft(t) + 36, ExposedTop(target) + 60);
    Expect(want, "moving the run of column " + std::to_string(s + 1) + " onto column " +
                     std::to_string(t + 1));
    Log("moved column " + std::to_string(s + 1) + " onto " + std::to_string(t + 1));
}

void Player::ProbeRefusedMove(int s, int t, bool toEmpty) {
    SelectColumn(s);
    Want want = Unchanged();
    // A refused move onto cards selects the target instead; onto an empty
    // column it does nothing and the run stays selected.
    want.table.pointer = toEmpty ? s : t;
    Click(ColumnLeft(t) + 36, ExposedTop(cur_.column[t]) + 60);
    Expect(want, "an illegal move of column " + std::to_string(s + 1) + " onto column " +
                     std::to_string(t + 1) + " must be refused");
    Log("refused: column " + std::to_string(s + 1) + " onto " + std::to_string(t + 1));
    // A click on the selected column drops the selection and hides the pointer.
    const int sel = want.table.pointer;
    Click(ColumnLeft(sel) + 36, ExposedTop(cur_.column[sel]) + 60);
    want.table.pointer = kPointerNone;
    Expect(want, "deselecting column " + std::to_string(sel + 1));
}

void Player::WasteOnto(int t) {
    Want want = Unchanged();
    want.table.pointer = kPointerWaste;
    Click(780, 80);
    Expect(want, "selecting the waste");
    const int card = cur_.waste.code;
    waste_.pop_back();
    ColumnView& to = want.table.column[t];
    if (to.empty) to = {to.hidden, {}, false, false};
    to.run.push_back(card);
    want.table.waste = waste_.empty() ? Seen{Look::Empty, 0} : Seen{Look::Face, waste_.back()};
    want.table.pointer = kPointerNone;
    Click(ColumnLeft(t) + 36, ExposedTop(cur_.column[t]) + 60);
    const TableView got =
        Expect(want, CardName(card) + " from the waste onto column " + std::to_string(t + 1));
    if (!waste_.empty()) waste_.back() = got.waste.code;
    Log("waste " + CardName(card) + " onto column " + std::to_string(t + 1));
}

void Player::TurnUp(int c) {
    Want want = Unchanged();
    want.table.column[c].pending = false;
    want.table.column[c].run.back() = 0;
    Click(ColumnLeft(c) + 36, ExposedTop(cur_.column[c]) + 60);
    const TableView got =
        Expect(want, "turning up the waiting card of column " + std::to_string(c + 1));
    Log("turned up " + CardName(got.column[c].run.back()) + " in column " + std::to_string(c + 1));
}

void Player::ToFoundation(int c) {
    const int card = c < 0 ? cur_.waste.code : cur_.column[c].run.back();
    const int f = FoundationFor(card);
    Want want = Unchanged();
    want.table.foundation[f] = {Look::Face, card};
    want.table.pointer = kPointerNone;
    if (c < 0) {
        waste_.pop_back();
        want.table.waste = waste_.empty() ? Seen{Look::Empty, 0} : Seen{Look::Face, waste_.back()};
    } else {
        ColumnView& col = want.table.column[c];
        col.run.pop_back();
        if (col.run.empty())
            col = col.hidden > 0 ? ColumnView{col.hidden - 1, {0}, true, false}
                                 : ColumnView{0, {}, false, true};
    }
    bool cleared = deck_ == 0 && waste_.empty();
    for (const ColumnView& col : want.table.column) cleared = cleared && col.empty;
    // Where the win picture will stand, as the table shows it before the click.
    const QImage beforeWin = cleared ? Shot().copy(kWinPicture) : QImage();
    if (c < 0)
        Click(780, 80, true);
    else
        Click(ColumnLeft(c) + 36, ExposedTop(cur_.column[c]) + 60, true);
    if (cleared) {
        ExpectWinPicture(beforeWin, CardName(card));
        cur_ = want.table;
        return;
    }
    const TableView got = Expect(
        want, "double-click sending " + CardName(card) + " to foundation " + std::to_string(f + 1));
    if (c < 0 && !waste_.empty()) waste_.back() = got.waste.code;
    Log(CardName(card) + " to foundation " + std::to_string(f + 1));
}

// The last card clears the table: the win picture now stands over the middle
// foundations and columns, so the table cannot be read there; the picture must
// come and stay.
void Player::ExpectWinPicture(const QImage& before, const std::string& card) {
    QElapsedTimer t;
    t.start();
    for (;;) {
        const QImage now = Shot().copy(kWinPicture);
        if (now != before) {
            QThread::msleep(120);
            if (Shot().copy(kWinPicture) == now) break;
        }
        if (t.elapsed() > 5000) Fail("the last card, " + card + ", brought no win picture");
        QThread::msleep(40);
    }
    Save(Shot(), "win.png");
    Log(card + " to its foundation clears the table");
}

void Player::Loss() {
    const QImage before = Shot();
    Click(700, 56);
    const auto box = WaitWindow("Doppelpatience", 5000);
    if (!box) Fail("the empty stock in the third round brought no message");
    const QImage table = Shot();
    Save(table, "loss_table.png");
    Save(Shot(*box), "loss_message.png");
    // Scull (4560, 720; 2820 x 2100 twips) shows the loss picture meanwhile.
    if (!pics.FindSkull(table, 304, 48)) Fail("the loss picture is not shown");
    Xdo({"windowfocus", "--sync", *box});
    Xdo({"key", "Return"});
    if (!WindowGone(*box, 5000)) Fail("the loss message stayed after Enter");
    Expect(Unchanged(), "closing the loss message leaves the table as it was");
    const QRect scull(304, 48, 188, 140);
    QElapsedTimer t;
    t.start();
    while (Shot().copy(scull) != before.copy(scull))
        if (t.elapsed() > 3000) Fail("the loss picture stayed after the message");
    Log("lost: the stock cannot be turned again");
}

// One action chosen from what is on the table; false when the game is over.
bool Player::Step() {
    if (actions_ > 1500) Fail("the game did not end");
    for (int c = 0; c < 10; ++c)
        if (cur_.column[c].pending) {
            TurnUp(c);
            return true;
        }
    for (int c = 0; c < 10; ++c)
        if (!cur_.column[c].empty && FoundationFor(cur_.column[c].run.back()) >= 0) {
            ToFoundation(c);
            return true;
        }
    if (cur_.waste.look == Look::Face && FoundationFor(cur_.waste.code) >= 0) {
        ToFoundation(-1);
        return true;
    }
    bool won = true;
    for (const ColumnView& col : cur_.column) won = won && col.empty;
    if (won && deck_ == 0 && waste_.empty()) {
        won_ = true;
        return false;
    }
    // Whole runs that uncover a face-down card. A run that would leave an
    // empty column behind is not moved: that could go round in circles.
    for (int s = 0; s < 10; ++s) {
        const ColumnView& from = cur_.column[s];
        if (from.empty || from.hidden == 0) continue;
        const int base = from.run.front();
        for (int t = 0; t < 10; ++t) {
            const ColumnView& to = cur_.column[t];
            if (t == s) continue;
            if (to.empty ? Rank(base) == 13 : FitsOn(base, to.run.back())) {
                MoveRun(s, t);
                return true;
            }
        }
    }
    // Now and then the player tries what the rules forbid and checks that
    // nothing moves: a card onto one of its own colour, a non-king onto an
    // empty column.
    for (int s = 0; s < 10 && probes_ < 4; ++s)
        for (int t = 0; t < 10; ++t) {
            const ColumnView& from = cur_.column[s];
            const ColumnView& to = cur_.column[t];
            if (t == s || from.empty || to.empty) continue;
            const int base = from.run.front(), top = to.run.back();
            if (Red(base) == Red(top) && Rank(base) + 1 == Rank(top)) {
                ++probes_;
                ProbeRefusedMove(s, t, false);
                return true;
            }
        }
    for (int t = 0; t < 10 && emptyProbes_ < 2; ++t)
        if (cur_.column[t].empty)
            for (int s = 0; s < 10; ++s)
                if (!cur_.column[s].empty && Rank(cur_.column[s].run.front()) != 13) {
                    ++emptyProbes_;
                    ProbeRefusedMove(s, t, true);
                    return true;
                }
    if (cur_.waste.look == Look::Face)
        for (int t = 0; t < 10; ++t) {
            const ColumnView& to = cur_.column[t];
            if (to.empty ? Rank(cur_.waste.code) == 13 : FitsOn(cur_.waste.code, to.run.back())) {
                WasteOnto(t);
                return true;
            }
        }
    if (deck_ == 0 && draw_ == 1) {
        Loss();
        return false;
    }
    TurnStock();
    return true;
}

void Player::Windows() {
    Click(168, 504);
    const auto best = WaitWindow("Highscores - Top 30", 5000);
    if (!best) Fail("\"Bestzeiten\" opened no best-time window");
    QThread::msleep(300);
    Save(Shot(*best), "bestzeiten.png");
    // "Ok" (4320, 6600; 1335 x 375 twips) closes it.
    Xdo({"mousemove", "--window", *best, "332", "452", "click", "1"});
    if (!WindowGone(*best, 5000)) Fail("\"Ok\" did not close the best-time window");
    Click(280, 504);
    const auto help = WaitWindow("Hilfe", 5000);
    if (!help) Fail("\"Hilfe\" opened no help window");
    QThread::msleep(300);
    Save(Shot(*help), "hilfe.png");
    Log("best-time and help windows shown");
}

int Player::Run() {
    Save(Shot(), "start.png");
    NewGame();
    while (Step()) {
    }
    Save(Shot(), "end.png");
    if (won_) {
        // A first win on a fresh list takes place 1: the name is asked for.
        QThread::msleep(1000);
        Xdo({"type", "--delay", "50", "e2e"});
        Xdo({"key", "Return"});
        QThread::msleep(1000);
    }
    Windows();
    // "Beenden" ends the program with the help window still open.
    Click(628, 504);
    QFile result(shots_ + "/result.txt");
    if (result.open(QIODevice::WriteOnly)) result.write(won_ ? "won\n" : "lost\n");
    Log(std::string("game over after ") + std::to_string(actions_) +
        " actions: " + (won_ ? "won" : "lost"));
    return 0;
}

}  // namespace
}  // namespace e2e

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // for the image plugins
    if (argc != 4) {
        std::fprintf(stderr, "usage: e2e_player WINDOW_ID DATA_DIR SHOTS_DIR\n");
        return 2;
    }
    e2e::Player player(argv[1], argv[3]);
    std::string error;
    if (!player.pics.Load(argv[2], error)) {
        std::fprintf(stderr, "%s", error.c_str());
        return 2;
    }
    return player.Run();
}
