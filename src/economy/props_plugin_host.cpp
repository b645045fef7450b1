// The props plug-in host: loading the plug-in library from the program
// folder, its state, the calls the table's events make into it, and its
// teardown. The plug-in is never loaded from the current directory and
// nothing is registered anywhere; without the library props are unavailable.
#include <QFileInfo>
#include <QLibrary>

#include "client/client.h"
#include "dispatch/dispatch.h"
#include "economy/economy.h"
#include "economy/props_plugin.h"
#include "mainwindow/main_form.h"
#include "platform/gbk.h"

namespace lanyu {

// Keeps together the loaded library, the object its factory made and the chest layout that object
// filled in. It is owned through the shared pointer props.PropPlugin, and resetting that pointer
// is the only teardown this code performs.
class PropHost {
public:
    QLibrary library;
    // Declared after the library: the object goes before its code may.
    std::unique_ptr<PropsPlugin> object;
    // This is overwritten on each successful InitQuillet and read through PropChestLayout; between
    // loads it keeps the last layout the plug-in gave.
    ChestLayout layout;
};

// programFile makes the path absolute under the program folder, so the library's location never
// depends on the current directory.
QString PropsPluginPath(Client& c) {
    return c.folders().programFile(QStringLiteral("plugin/tools/") + kPropsPluginFile);
}

namespace {

// Every PropPlugin_* wrapper goes through here, so with no host each of them does nothing and
// returns its neutral value.
PropsPlugin* plugin(Client& c) {
    auto& host = c.st.economy.e2.props.PropPlugin;
    return host ? host->object.get() : nullptr;
}

// Loads the library by its absolute path and asks it for its object; null
// host when the library is not a props plug-in of this interface.
std::shared_ptr<PropHost> LoadPropsLibrary(const QString& path) {
    // On every early return the partly built host is dropped, and the caller sees only null.
    auto host = std::make_shared<PropHost>();
    host->library.setFileName(QFileInfo(path).absoluteFilePath());
    if (!host->library.load()) return nullptr;
    auto version = reinterpret_cast<PropsVersionFn>(host->library.resolve(kPropsVersionSymbol));
    auto factory = reinterpret_cast<PropsFactoryFn>(host->library.resolve(kPropsFactorySymbol));
    // The short-circuit means the factory is called only when both symbols resolved and the
    // version matched, so a library built for another interface never creates an object.
    if (!version || !factory || version() != kPropsInterfaceVersion) return nullptr;
    host->object.reset(factory());
    // A factory that returns null counts the same as a missing plug-in.
    if (!host->object) return nullptr;
    return host;
}

// Index 0 of ImgProp already exists on the form and is only hidden. Indices 1..kChestCount-1 are
// loaded only when absent, so a second load after a reload does not duplicate them. Each click
// handler holds the client by reference and its index by value, so the client must outlive the
// images.
void LoadChestPictures(Client& c) {
    MainForm* f = c.mainForm;
    if (!f) return;
    Image& first = f->ImgProp(0);
    first.setVisible(false);
    first.setEnabled(false);
    for (int i = 1; i <= kChestCount - 1; ++i) {
        if (f->ImgProp.exists(i)) continue;
        Image& img = f->ImgProp.Load(i);
        img.setVisible(false);
        img.setEnabled(false);
        img.Stretch = true;
        img.Click = [&c, i] { ImgProp_Click(c, static_cast<int16_t>(i)); };
    }
}

}  // namespace

// The length is narrowed to int16_t, so only lengths up to 32767 come back unchanged.
int16_t GetByteLen(const QString& s) { return static_cast<int16_t>(gbkLength(s)); }

bool PropPluginExists(Client& c) { return plugin(c) != nullptr; }

// With no plug-in, callers still get a valid reference: to a layout with zero positions and null
// pictures.
const ChestLayout& PropChestLayout(Client& c) {
    static const ChestLayout none{};
    auto& host = c.st.economy.e2.props.PropPlugin;
    return host ? host->layout : none;
}

// The library is loaded at most once and reused by later calls until the host is reset.
// Prop_GameDllState ends as -1 when props are unavailable, 0 when Initdll refused, 1 when loaded
// without chests and 2 with chests. PropReady becomes true only on the last line.
void InitQuillet(Client& c) {
    auto& e = c.st.economy;
    auto& props = e.e2.props;
    if (MainForm* f = c.mainForm) {
        f->Bank.setVisible(true);
        f->Bank.ZOrder(0);
        f->KeyPreview = true;
    }
    if (!props.PropPlugin) {
        const QString path = PropsPluginPath(c);
        if (!c.st.shared.OnTable || !QFileInfo::exists(path)) {
            e.Prop_GameDllState = -1;
            return;
        }
        // A failed load leaves PropPlugin null, so the check below sets -1, and the next
        // InitQuillet tries to load again.
        props.PropPlugin = LoadPropsLibrary(path);
    }
    // This also catches a host left from an earlier load when the table has since been left.
    if (!PropPluginExists(c) || !c.st.shared.OnTable) {
        e.Prop_GameDllState = -1;
        return;
    }
    PropHost& host = *props.PropPlugin;
    e.Prop_GameDllState = -1;  // stays so when the next calls fail
    try {
        QString account = c.st.mw.UserAccount;
        QString key = c.st.mw.UserKey;
        // Scale is 1 only when YScale is exactly 1.0; any other value gives 2. Account, key, scale
        // and arg15 are local copies, so whatever the plug-in writes into them never reaches
        // c.st.mw.
        int16_t scale = c.st.shared.YScale == 1.0f ? 1 : 2;
        int16_t arg15 = c.st.mw.PropArg15;
        if (!host.object->Initdll(account, key, QStringLiteral("DLL"), c.mainForm, QStringLiteral("newqrp"), scale,
                                  arg15)) {
            e.PropReady = false;
            e.Prop_GameDllState = 0;
            // Dropping the host makes PropPluginExists false, and a later InitQuillet loads the
            // library afresh.
            props.PropPlugin.reset();
            return;
        }
        // The layout is cleared first so that fields GetBaoInfo leaves untouched read as zero
        // rather than as the previous load's values.
        host.layout = ChestLayout{};
        e.Prop_GameDllState = host.object->GetBaoInfo(host.layout) ? 2 : 1;
        LoadChestPictures(c);
    } catch (...) {
        return;  // whatever the plug-in threw: props stay unavailable
    }
    e.PropReady = true;
}

void ReleasePropPlugin(Client& c) { c.st.economy.e2.props.PropPlugin.reset(); }

// This runs only for states 1 and 2. The flag goes to the plug-in as a copy, so its changes are
// lost. The host is not released here; ReleasePropPlugin does that. Chest images are unloaded from
// the top index down to 1, and index 0 is only hidden.
void ExitProp(Client& c, int16_t flag) {
    auto& e = c.st.economy;
    if (e.Prop_GameDllState < 1) return;
    if (PropsPlugin* p = plugin(c)) p->InitExit(flag);
    e.Prop_GameDllState = 0;
    e.PropReady = false;
    StopPropShow(c);
    c.st.net.ChestOpen = false;
    if (MainForm* f = c.mainForm) {
        for (int i = f->ImgProp.UBound(); i >= 1; --i) f->ImgProp.Unload(i);
        f->ImgProp(0).setVisible(false);
        f->ImgProp(0).setEnabled(false);
        f->LbProp.setCaption(QString());
        f->LbProp.setVisible(false);
    }
}

// ---- members, called only while the plug-in exists ----

void PropPlugin_rec_state(Client& c, int16_t kind, bool state) {
    if (PropsPlugin* p = plugin(c)) p->rec_state(kind, state, nullptr);
}

void PropPlugin_rec_state(Client& c, int16_t kind, bool state, int16_t side) {
    // The plug-in receives a pointer to this function's own copy of side, so anything it writes
    // there stays here.
    if (PropsPlugin* p = plugin(c)) p->rec_state(kind, state, &side);
}

// With no plug-in this returns true, so the caller never closes a plug-in that is absent. The
// strings are copied because the interface takes non-const references.
bool PropPlugin_SetUserinfo(Client& c, const QString& nickname, const QString& seatName, uint8_t seatBit,
                            int16_t side, bool member, uint8_t sex, const QString& title, const QString& face) {
    PropsPlugin* p = plugin(c);
    if (!p) return true;
    QString user = nickname, account = seatName, t = title, fc = face;
    return p->SetUserinfo(user, account, seatBit, side, member, sex, t, fc);
}

void PropPlugin_ClearUser(Client& c, int16_t side) {
    if (PropsPlugin* p = plugin(c)) p->ClearUser(side);
}

void PropPlugin_Ainit(Client& c, const QString& file) {
    if (PropsPlugin* p = plugin(c)) p->Ainit(file);
}

void PropPlugin_SetKeyDown(Client& c, int16_t key) {
    if (PropsPlugin* p = plugin(c)) p->SetKeyDown(key);
}

int32_t PropPlugin_CheckSendBuff(Client& c) {
    PropsPlugin* p = plugin(c);
    return p ? p->CheckSendBuff() : 0;
}

// The picture goes to shared state rather than into the item. The five label style values become
// pos2. An item the plug-in leaves untouched arrives with kind -1 and empty fields.
void PropPlugin_GetSendBuff(Client& c, PropItem& item) {
    PropsPlugin* p = plugin(c);
    if (!p) return;
    PropSendItem got;
    got.kind = -1;
    p->GetSendBuff(got);
    c.st.economy.e2.props.PropItemPicture = got.picture;
    item.text = got.text;
    item.frame = got.frame;
    item.kind = got.kind;
    item.pos = got.labelPos;
    item.pos2.assign(got.labelStyle.begin(), got.labelStyle.end());
}

// This is a round trip: the current settlement is handed in and whatever the plug-in leaves is
// copied back for all four sides. The plug-in's result is returned unchanged. With no plug-in it
// returns 0 and leaves the state alone.
int32_t PropPlugin_GetScoreInfo(Client& c) {
    PropsPlugin* p = plugin(c);
    if (!p) return 0;
    auto& e = c.st.economy;
    PropSettlement s;
    for (int side = 0; side <= 3; ++side) {
        s.ScoreText[side] = e.e2.props.PropScoreText(side);
        s.ScoreGold[side] = e.PropScoreGold(side);
        s.ScoreLines[0][side] = e.PropScoreLines[0][side];
        s.ScoreLines[1][side] = e.PropScoreLines[1][side];
    }
    const int32_t r = p->GetScoreInfo(s);
    for (int side = 0; side <= 3; ++side) {
        e.e2.props.PropScoreText(side) = s.ScoreText[side];
        e.PropScoreGold(side) = s.ScoreGold[side];
        e.PropScoreLines[0][side] = s.ScoreLines[0][side];
        e.PropScoreLines[1][side] = s.ScoreLines[1][side];
    }
    return r;
}

void PropPlugin_InitShowNext(Client& c, bool flag) {
    if (PropsPlugin* p = plugin(c)) p->InitShowNext(flag);
}

void PropPlugin_InitShowEnd(Client& c) {
    if (PropsPlugin* p = plugin(c)) p->InitShowEnd();
}

void PropPlugin_ShowGif(Client& c, int16_t which, bool on) {
    if (PropsPlugin* p = plugin(c)) p->ShowGif(which, on);
}

void PropPlugin_setbankstate(Client& c, int16_t state) {
    if (PropsPlugin* p = plugin(c)) p->setbankstate(state);
}

void PropPlugin_UpdataMyProp(Client& c, bool flag) {
    if (PropsPlugin* p = plugin(c)) p->UpdataMyProp(flag);
}

void PropPlugin_Rec_MSG(Client& c, Frame& msg) {
    if (PropsPlugin* p = plugin(c)) p->Rec_MSG(msg);
}

void PropPlugin_FixBuffPos(Client& c) {
    if (PropsPlugin* p = plugin(c)) p->FixBuffPos();
}

// The hand's result frames are all in: with the plug-in loaded its
// settlement is collected by the pump before the score sheet shows.
void PropsResultArrived(Client& c) {
    auto& e = c.st.economy;
    // The settlement is cleared so the plug-in's GetScoreInfo starts from blank sides.
    // ResultPending and ResultPhase 1 hand the sheet over to the pump instead of showing it now.
    if (e.Prop_GameDllState > 0) {
        e.ResultPending = true;
        e.ResultPhase = 1;
        for (int side = 0; side <= 3; ++side) {
            e.PropScoreGold(side) = 0;
            e.e2.props.PropScoreText(side).clear();
            e.PropScoreLines[0][side].clear();
            e.PropScoreLines[1][side].clear();
        }
        PropPlugin_InitShowEnd(c);
    } else {
        ShowResult(c);
    }
}

void ShowPropResult(Client& c) { ShowResult(c); }

}  // namespace lanyu
