// A props plug-in for the tests: it answers as its script says and records
// every call the host makes.
#include <stdexcept>

#include "test_plugin_script.h"

namespace {

using namespace lanyu;
using lanyu::test::TestPluginScript;

// The function-local static gives one script shared by every plugin object and by the tests
// through LanyuTestPluginScript.
TestPluginScript& script() {
    static TestPluginScript s;
    return s;
}

// Calls are appended in the order the host makes them.
void log(const std::string& s) { script().calls.push_back(s); }

class TestPlugin : public PropsPlugin {
public:
    bool Initdll(QString& account, QString& key, const QString& mode, QWidget*, const QString& name, int16_t& scale,
                 int16_t& arg15) override {
        log("Initdll " + account.toStdString() + " " + mode.toStdString() + " " + name.toStdString() +
            " scale=" + std::to_string(scale) + " arg15=" + std::to_string(arg15));
        // The throw lets a test check how the host handles a failing Initdll; the call is logged
        // first.
        if (script().throwInInitdll) throw std::runtime_error("plug-in failed");
        return script().initdll;
    }
    bool GetBaoInfo(ChestLayout& layout) override {
        log("GetBaoInfo");
        layout = script().layout;
        return script().chests;
    }
    // CheckSendBuff reports the queue length without logging a call.
    int32_t CheckSendBuff() override { return static_cast<int32_t>(script().items.size()); }
    void GetSendBuff(PropSendItem& item) override {
        log("GetSendBuff");
        // The hook runs before the queue is read, so it can change the queue. An empty queue
        // leaves item untouched.
        if (script().onGetSendBuff) script().onGetSendBuff();
        if (script().items.empty()) return;
        item = script().items.front();
        script().items.pop_front();
    }
    void Rec_MSG(std::array<uint8_t, 272>& frame) override {
        log("Rec_MSG " + std::to_string(frame[3]));
        script().frames.push_back(frame);
    }
    int32_t GetScoreInfo(PropSettlement& s) override {
        log("GetScoreInfo");
        // The settlement is copied out only when scoreReady is 1; any other value is just
        // returned.
        if (script().scoreReady == 1) s = script().settlement;
        return script().scoreReady;
    }
    void InitShowEnd() override { log("InitShowEnd"); }
    void InitShowNext(bool flag) override { log(std::string("InitShowNext ") + (flag ? "1" : "0")); }
    void ShowGif(int16_t which, bool on) override {
        log("ShowGif " + std::to_string(which) + (on ? " on" : " off"));
    }
    bool SetUserinfo(QString& user, QString& account, uint8_t seatBit, int16_t side, bool member, uint8_t&, QString&,
                     QString&) override {
        log("SetUserinfo " + user.toStdString() + " side=" + std::to_string(side) + " seat=" + std::to_string(seatBit));
        return script().userinfo;
    }
    void ClearUser(int16_t side) override { log("ClearUser " + std::to_string(side)); }
    void Ainit(const QString& file) override { log("Ainit " + file.toStdString()); }
    void rec_state(int16_t kind, bool on, int16_t* side) override {
        // The side is appended only when the pointer is non-null.
        log("rec_state " + std::to_string(kind) + (on ? " 1" : " 0") + (side ? " " + std::to_string(*side) : ""));
    }
    void SetKeyDown(int16_t key) override { log("SetKeyDown " + std::to_string(key)); }
    void setbankstate(int16_t state) override { log("setbankstate " + std::to_string(state)); }
    void FixBuffPos() override { log("FixBuffPos"); }
    void UpdataMyProp(bool) override { log("UpdataMyProp"); }
    void InitExit(int16_t& flag) override { log("InitExit " + std::to_string(flag)); }
};

}  // namespace

// These C-linkage exports are the names the host looks up; the first reports the interface version
// this plug-in was built against.
extern "C" Q_DECL_EXPORT int LanyuPropsInterfaceVersion() { return lanyu::kPropsInterfaceVersion; }

extern "C" Q_DECL_EXPORT lanyu::PropsPlugin* LanyuCreatePropsPlugin() {
    // objects counts the plugins created. Each call allocates a new one, and this file never
    // deletes it.
    script().objects += 1;
    return new TestPlugin;
}

// Hands the tests the same script instance the plugin reads.
extern "C" Q_DECL_EXPORT lanyu::test::TestPluginScript* LanyuTestPluginScript() { return &script(); }
