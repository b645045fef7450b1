/*
 * Parses a line-based script into steps and plays them against a FakeGameServer. A Send step
 * builds a server frame, stamps a running echo count on it and sends it. An Expect step stops
 * run() until clientFrame sees a matching client frame or the single-shot limit_ timer fires.
 * Label, Goto and Pause only move pc_. run() is entered again from clientFrame, from leaveWait and
 * from the single-shot timers of pacing and pauses. The steps from handStart_ to handEnd_ repeat
 * until the hand has been played `hands` times.
 */
#include "scripted_hand.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <stdexcept>

#include "hand_frames.h"

namespace lanyu::test {

namespace {

// Used when the client passes during a discard wait: the discard must arrive within this time.
constexpr int kDiscardAfterPassMs = 1000;

// Base 0 follows the C prefixes, so "0x31" reads as hex and "49" as decimal. A word that fails
// throws std::invalid_argument, which parseLine turns into error_.
int number(const QString& s) {
    bool ok = false;
    const int n = s.toInt(&ok, 0);
    if (!ok) throw std::invalid_argument("not a number: " + s.toStdString());
    return n;
}

// The count n includes the verb or builder name at index 0.
void need(const QStringList& a, int n, const char* usage) {
    if (a.size() < n) throw std::invalid_argument(std::string("too few arguments: ") + usage);
}

}  // namespace

// The timer is single-shot, so each started limit fires timedOut at most once.
ScriptedHand::ScriptedHand(FakeGameServer& server) : server_(server) {
    limit_.setSingleShot(true);
    QObject::connect(&limit_, &QTimer::timeout, this, [this] { timedOut(); });
}

bool ScriptedHand::loadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error_ = "cannot read " + path;
        return false;
    }
    // The file is decoded as UTF-8 before parsing.
    return load(QString::fromUtf8(f.readAll()));
}

bool ScriptedHand::load(const QString& text) {
    steps_.clear();
    labels_.clear();
    error_.clear();
    pc_ = 0;
    // Line numbers passed to parseLine start at 1, so error messages match the script's lines.
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i)
        if (!parseLine(lines[i], i + 1)) return false;
    // Both indices stay -1 without a new-hand send followed by an expect 16. pc_ never equals -1,
    // so the hand is then never repeated.
    handStart_ = handEnd_ = -1;
    for (int i = 0; i < static_cast<int>(steps_.size()); ++i) {
        const Step& s = steps_[size_t(i)];
        if (handStart_ < 0 && s.kind == Step::Send && s.args[0] == "new-hand") handStart_ = i;
        if (handStart_ >= 0 && handEnd_ < 0 && s.kind == Step::Expect && s.cmd == 16) handEnd_ = i;
    }
    // Each goto and each expect's else label must exist, because jump uses labels_.at, which would
    // throw on an unknown name.
    for (const Step& s : steps_) {
        const bool jumps = s.kind == Step::Goto || (s.kind == Step::Expect && !s.label.isEmpty());
        if (jumps && !labels_.count(s.label)) {
            error_ = QString("line %1: no label %2").arg(s.line).arg(s.label);
            return false;
        }
    }
    return true;
}

// Anything after '#' is a comment. A line that is blank or holds only a comment adds no step.
bool ScriptedHand::parseLine(const QString& text, int lineNo) {
    QString body = text;
    const int hash = body.indexOf('#');
    if (hash >= 0) body.truncate(hash);
    const QStringList w = body.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    if (w.isEmpty()) return true;
    Step s;
    s.line = lineNo;
    try {
        const QString& verb = w[0];
        if (verb == "send") {
            need(w, 2, "send <frame> ...");
            s.kind = Step::Send;
            s.args = w.mid(1);
            // The frame is built once at load so that bad arguments fail here with the line
            // number. A client/ tile checks its fallback tile at that point.
            build(s.args);  // a frame that cannot be built is a fault of the script
        } else if (verb == "expect") {
            need(w, 2, "expect <command> [op <n>] [within <seconds>] [else <label>]");
            s.kind = Step::Expect;
            s.cmd = number(w[1]);
            // Reads word/value pairs from index 2. For example, "expect 7 op 2 within 1.5 else
            // miss" gives op 2, a 1500 ms limit and the label miss. An odd word count means the
            // last word has no value.
            for (int i = 2; i + 1 < w.size(); i += 2) {
                if (w[i] == "op") s.op = number(w[i + 1]);
                else if (w[i] == "within") s.withinMs = static_cast<int>(w[i + 1].toDouble() * 1000);
                else if (w[i] == "else") s.label = w[i + 1];
                else throw std::invalid_argument("unknown word " + w[i].toStdString());
            }
            if (w.size() % 2 != 0) throw std::invalid_argument("a word without its value");
        } else if (verb == "label") {
            need(w, 2, "label <name>");
            s.kind = Step::Label;
            s.label = w[1];
            // The label points at its own step, which run simply passes over. If a name is used
            // twice, the later label wins.
            labels_[s.label] = static_cast<int>(steps_.size());
        } else if (verb == "goto") {
            need(w, 2, "goto <label>");
            s.kind = Step::Goto;
            s.label = w[1];
        } else if (verb == "pause") {
            need(w, 2, "pause <ms>");
            s.kind = Step::Pause;
            s.pauseMs = number(w[1]);
        } else {
            throw std::invalid_argument("unknown step " + verb.toStdString());
        }
    } catch (const std::exception& e) {
        error_ = QString("line %1: %2").arg(lineNo).arg(e.what());
        return false;
    }
    steps_.push_back(s);
    return true;
}

// Throws std::invalid_argument for an unknown builder, too few words, a bad number or a bad tile.
WireFrame ScriptedHand::build(const QStringList& a) const {
    const QString& what = a[0];
    auto seat = [&](int i) { return number(a[i]); };
    auto tile = [&](int i) {
        // "client/5w": the tile the client discarded, or 5w when it did not.
        const QString t = a[i];
        // clientTile_ is above 0 only after a matched client discard, so until then the written
        // tile is used.
        if (t.startsWith("client/")) return clientTile_ > 0 ? clientTile_ : ParseTile(t.mid(7));
        return ParseTile(t);
    };
    auto tilesFrom = [&](int i) {
        std::vector<int> v;
        for (; i < a.size(); ++i) v.push_back(tile(i));
        return v;
    };
    // "@me" stands for the account from the client's login frame, or "me" before one has been
    // matched.
    auto account = [&](const QString& s) { return s == "@me" ? account_ : s.toUtf8(); };
    if (what == "login") {
        need(a, 4, "login <result> <time-outs> <half turn seconds>");
        return LoginReply(number(a[1]), number(a[2]), number(a[3]));
    }
    if (what == "seat") {
        need(a, 7, "seat <seat byte> <account> <nick> <face> <sex> <gold> [ready]");
        SeatRecordFields r;
        r.seatByte = seat(1);
        r.uid = account(a[2]);
        r.nick = a[3] == "@me" ? QString::fromUtf8(account_) : a[3];
        r.face = a[4];
        r.sex = number(a[5]);
        r.gold = number(a[6]);
        if (a.size() > 7) r.ready = number(a[7]);
        return SeatRecord(r);
    }
    if (what == "name") {
        need(a, 3, "name <seat bit> <account>");
        return SeatName(seat(1), account(a[2]));
    }
    if (what == "new-hand") {
        need(a, 6, "new-hand <dealer bit> <die> <die> <die> <die>");
        return NewHand(seat(1), number(a[2]), number(a[3]), number(a[4]), number(a[5]));
    }
    // Deal and tiles take every remaining word as a tile; with no words left they get an empty
    // list.
    if (what == "deal") return Deal(tilesFrom(1));
    if (what == "draw") {
        need(a, 3, "draw <seat bit> <tile>");
        return Draw(seat(1), tile(2));
    }
    if (what == "discard") {
        need(a, 3, "discard <seat bit> <tile>");
        return Discard(seat(1), tile(2));
    }
    if (what == "offer") {
        need(a, 5, "offer <seat bit> <mask> <token> <seconds> [allowed tiles]");
        return Offer(seat(1), number(a[2]), number(a[3]), number(a[4]), tilesFrom(5));
    }
    if (what == "action") {
        need(a, 3, "action <seat bit> <op> [tile tile tile]");
        const std::vector<int> t = tilesFrom(3);
        // Missing tile words become 0.
        auto at = [&](size_t i) { return i < t.size() ? t[i] : 0; };
        return Action(seat(1), number(a[2]), at(0), at(1), at(2));
    }
    if (what == "tiles") return OtherTiles(seat(1), tilesFrom(2));
    if (what == "score") {
        need(a, 3, "score <seat bit> <score>");
        return HandScore(seat(1), number(a[2]));
    }
    if (what == "result") {
        need(a, 3, "result <seat bit> <final score> [hu subtotal] [patterns] [text]");
        return HandResult(seat(1), number(a[2]), a.size() > 3 ? number(a[3]) : 0,
                          a.size() > 4 ? static_cast<uint32_t>(number(a[4])) : 0, a.size() > 5 ? a[5] : QString());
    }
    if (what == "round-end") {
        need(a, 2, "round-end <kind> [seat byte] [byte 11]");
        return RoundEnd(number(a[1]), a.size() > 2 ? seat(2) : 0, a.size() > 3 ? number(a[3]) : 0);
    }
    if (what == "chat") {
        need(a, 5, "chat <seat bit> <account> <sort> <number> [text]");
        // The words of the text are joined by single spaces, since the line was already split on
        // runs of whitespace.
        return ChatLine(seat(1), account(a[2]), number(a[3]), number(a[4]), QStringList(a.mid(5)).join(' '));
    }
    if (what == "restore") {
        need(a, 5, "restore <seat bit> <discards> <front> <back> [concealed tiles] [| exposed tiles]");
        std::vector<int> concealed, exposed;
        bool meld = false;
        // Words after "|" are exposed tiles. For example, "restore 2 3 10 20 1w 2w | 5t 5t 5t"
        // gives two concealed and three exposed tiles.
        for (int i = 5; i < a.size(); ++i) {
            if (a[i] == "|") meld = true;
            else (meld ? exposed : concealed).push_back(tile(i));
        }
        return Restore(seat(1), number(a[2]), number(a[3]), number(a[4]), concealed, exposed);
    }
    if (what == "raw") {
        need(a, 2, "raw <command> [<at>:<b|w|d|t>:<value>]...");
        // Starts from a zeroed frame with the command at byte 3.
        WireFrame f{};
        f[3] = static_cast<uint8_t>(number(a[1]));
        for (int i = 2; i < a.size(); ++i) {
            const QStringList field = a[i].split(u':');
            if (field.size() < 3) throw std::invalid_argument("raw field: " + a[i].toStdString());
            const int at = number(field[0]);
            // The value is everything after the second ':', so a text value can itself contain
            // ':'.
            const QString value = field.mid(2).join(u':');
            const QString& kind = field[1];
            if (kind == "t") {
                QStringEncoder gbk("GBK");
                // Text is written as GBK when that codec is available, and as Latin-1 otherwise.
                putBytes(f, at, gbk.isValid() ? QByteArray(gbk(value)) : value.toLatin1());
                continue;
            }
            // Numbers are written low byte first: "40:w:0x1234" puts 0x34 at 40 and 0x12 at 41. An
            // offset past the frame makes f.at throw std::out_of_range.
            const int bytes = kind == "b" ? 1 : kind == "w" ? 2 : kind == "d" ? 4 : 0;
            if (bytes == 0) throw std::invalid_argument("raw field kind: " + kind.toStdString());
            const auto v = static_cast<uint32_t>(number(value));
            for (int k = 0; k < bytes; ++k) f.at(size_t(at + k)) = static_cast<uint8_t>(v >> (8 * k));
        }
        return f;
    }
    if (what == "frame") {
        need(a, 3, "frame <command> <seat byte> [values]");
        std::array<int, 4> v{0, 0, 0, 0};
        // Words 3 to 6 fill the four values; any further words are ignored.
        for (int i = 3; i < a.size() && i < 7; ++i) v[size_t(i - 3)] = number(a[i]);
        return ServerFrame(number(a[1]), 0, seat(2), 0, v);
    }
    throw std::invalid_argument("unknown frame " + what.toStdString());
}

int ScriptedHand::line() const { return pc_ < static_cast<int>(steps_.size()) ? steps_[size_t(pc_)].line : 0; }

// Resets the counters and the sent frames, then runs until the first wait.
void ScriptedHand::start() {
    pc_ = 0;
    sent_ = 0;
    handsPlayed_ = 0;
    if (hands > 1 && handEnd_ < 0 && log) log("the script has no hand to play again (new-hand, then expect 16)");
    sentFrames_.clear();
    run();
}

void ScriptedHand::run() {
    while (pc_ < static_cast<int>(steps_.size())) {
        const Step& s = steps_[size_t(pc_)];
        switch (s.kind) {
        case Step::Send: {
            WireFrame f{};
            try {
                f = build(s.args);
                // Outside load, a build can still fail here; the failure is logged and the step is
                // skipped without sending or counting.
                if (offerSeconds >= 0 && s.args[0] == "offer") f[100] = static_cast<uint8_t>(offerSeconds);
            } catch (const std::exception& e) {
                if (log) log(QString("line %1: %2").arg(s.line).arg(e.what()));
                ++pc_;
                continue;
            }
            // Byte 7 of the offer is its turn token, which clientFrame compares against when
            // answersByToken is set.
            if (s.args[0] == "offer") offerToken_ = f[7];
            ++sent_;
            // sent_ counts only frames actually sent, so the echo bytes run 1, 2, 3 and so on,
            // high byte at 260.
            f[260] = static_cast<uint8_t>(sent_ >> 8);
            f[261] = static_cast<uint8_t>(sent_);
            server_.send(f);
            sentFrames_.push_back(f);
            if (log) log(QString("line %1: sent %2").arg(s.line).arg(s.args.join(' ')));
            ++pc_;
            // With pacing on, the rest of the run is scheduled; busy_ keeps finished() false until
            // the timer has run.
            if (pace > 0) {
                busy_ = true;
                QTimer::singleShot(pace, this, [this] {
                    busy_ = false;
                    run();
                });
                return;
            }
            break;
        }
        case Step::Expect:
            waiting_ = true;
            passed_ = false;
            // Waiting for a discard drops the previous tile, so a client/ word falls back to its
            // written tile until the new discard arrives.
            if (s.cmd == 2) clientTile_ = -1;
            // A limit runs only for steps that have their own "within"; the withinMs override
            // changes the length but adds no limit to a step without one.
            if (timeouts && s.withinMs > 0) limit_.start(withinMs >= 0 ? withinMs : s.withinMs);
            return;
        case Step::Label:
            ++pc_;
            break;
        case Step::Goto:
            jump(s.label);
            break;
        case Step::Pause:
            ++pc_;
            // Without pacing, a pause is passed over at once.
            if (pace > 0 && (pauseMs >= 0 ? pauseMs : s.pauseMs) > 0) {
                busy_ = true;
                QTimer::singleShot(pauseMs >= 0 ? pauseMs : s.pauseMs, this, [this] {
                    busy_ = false;
                    run();
                });
                return;
            }
            break;
        }
    }
    if (log) log("the script has ended");
}

void ScriptedHand::jump(const QString& label) { pc_ = labels_.at(label); }

// Ignored unless an expect step is waiting; pc_ then points at that step.
void ScriptedHand::clientFrame(const ReceivedFrame& f) {
    if (!waiting_) return;
    const Step& s = steps_[size_t(pc_)];
    // The operation is the low 7 bits of byte 8 as the high byte, with byte 9 as the low byte. For
    // example, 0x80 0x01 gives operation 1.
    const int op = (f.bytes[8] & 0x7F) << 8 | f.bytes[9];
    if (answersByToken && (s.cmd == 2 || s.cmd == 7) && (f.cmd() == 2 || f.cmd() == 7)) {
        if (f.bytes[7] != offerToken_) return;  // an answer to an earlier offer
        // A different operation in answer to the last offer leaves the wait at once, going to its
        // else label if it has one.
        if (s.cmd == 7 && f.cmd() == 7 && s.op >= 0 && op != s.op) {
            limit_.stop();
            leaveWait(QString("the client answered with operation %1").arg(op));
            return;
        }
        // passed_ makes timedOut report a pass. If the discard does come, it matches below and
        // stops the timer.
        if (s.cmd == 2 && f.cmd() == 7 && op == 1) {
            // The client sends a frame per pump tick (50 ms): a discard that is
            // due follows its pass at once. A second is left for it.
            passed_ = true;
            limit_.start(kDiscardAfterPassMs);
            return;
        }
    }
    // Frames of other commands leave the wait as it is.
    if (f.cmd() != s.cmd) return;
    if (s.op >= 0 && op != s.op) return;
    if (f.cmd() == 18) {
        QByteArray name;
        // The account is read from bytes 16 to 31 up to the first zero byte, the login frame's
        // account field.
        for (int i = 16; i < 32 && f.bytes[size_t(i)] != 0; ++i) name += static_cast<char>(f.bytes[size_t(i)]);
        account_ = name;
    }
    if (f.cmd() == 2) clientTile_ = f.bytes[15];
    limit_.stop();
    waiting_ = false;
    if (log) log(QString("line %1: the client sent command %2").arg(s.line).arg(f.cmd()));
    // On the hand's closing step the hand is counted. If more hands remain, play restarts at the
    // new-hand step instead of moving on.
    if (pc_ == handEnd_) {
        ++handsPlayed_;
        if (handEnded) handEnded(handsPlayed_);
        if (handsPlayed_ < hands) {
            pc_ = handStart_;
            run();
            return;
        }
    }
    ++pc_;
    run();
}

void ScriptedHand::timedOut() {
    // A timeout that lands after the wait has already ended does nothing.
    if (!waiting_) return;
    leaveWait(passed_ ? QString("the client passed without a discard")
                      : QString("no command %1 from the client in time").arg(steps_[size_t(pc_)].cmd));
}

void ScriptedHand::leaveWait(const QString& why) {
    // The step is read before pc_ moves, so the line and label logged are those of the wait being
    // left.
    const Step s = steps_[size_t(pc_)];
    waiting_ = false;
    if (log) log(QString("line %1: %2").arg(s.line).arg(why));
    if (s.label.isEmpty())
        ++pc_;
    else
        jump(s.label);
    run();
}

}  // namespace lanyu::test
