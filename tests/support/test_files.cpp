/*
 * Builds small test inputs and makes a file unreadable for the life of a guard object. solid and
 * silentWav return freshly built data. UnreadableFile sets the file's mode to owner-write-only. If
 * the thread has CAP_DAC_OVERRIDE or CAP_DAC_READ_SEARCH in effect, it also clears them from the
 * effective set through raw capget/capset. The destructor restores the saved effective words
 * first, then sets mode 0600.
 */
#include "support/test_files.h"

#include <QFile>
#include <QtEndian>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace lanyu::test {

QImage solid(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(c);
    return img;
}

QByteArray silentWav() {
    QByteArray b;
    // RIFF fields are little-endian; these append one 32-bit or 16-bit value.
    auto u32 = [&](quint32 v) { char x[4]; qToLittleEndian(v, x); b.append(x, 4); };
    auto u16 = [&](quint16 v) { char x[2]; qToLittleEndian(v, x); b.append(x, 2); };
    // RIFF size 52 = 4 ("WAVE") + 24 (fmt chunk with header) + 8 (data header) + 16 sample bytes.
    b += "RIFF"; u32(36 + 16); b += "WAVE";
    // PCM format 1, one channel, 8000 Hz, byte rate 8000 × 1 × 2 = 16000, block align 2, 16 bits;
    // 16 data bytes make 8 samples.
    b += "fmt "; u32(16); u16(1); u16(1); u32(8000); u32(16000); u16(2); u16(16);
    b += "data"; u32(16); b.append(QByteArray(16, '\0'));
    return b;
}

}  // namespace lanyu::test

namespace lanyu::test {

namespace {

// The calling thread's capability sets (version 3: two 32-bit words each).
bool threadCaps(__user_cap_data_struct (&data)[2], bool set) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

// Both capability numbers are below 32, so both bits live in word 0 of the version-3 sets.
constexpr unsigned kPastFileModes = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

}  // namespace

UnreadableFile::UnreadableFile(QString path) : path_(std::move(path)) {
    ::chmod(QFile::encodeName(path_).constData(), 0200);
    __user_cap_data_struct caps[2] = {};
    // If neither capability is in effect, the mode alone stops reading: nothing is saved and
    // capsDropped_ stays false.
    if (!threadCaps(caps, false) || (caps[0].effective & kPastFileModes) == 0) return;
    effective_[0] = caps[0].effective;
    effective_[1] = caps[1].effective;
    // Only the effective set changes; the permitted set keeps the bits, which lets the destructor
    // raise them again.
    caps[0].effective &= ~kPastFileModes;
    capsDropped_ = threadCaps(caps, true);
}

UnreadableFile::~UnreadableFile() {
    if (capsDropped_) {
        __user_cap_data_struct caps[2] = {};
        // Re-reads the current sets so that only the effective words are put back and the rest
        // stays as it is now.
        if (threadCaps(caps, false)) {
            caps[0].effective = effective_[0];
            caps[1].effective = effective_[1];
            threadCaps(caps, true);
        }
    }
    ::chmod(QFile::encodeName(path_).constData(), 0600);
}

bool UnreadableFile::readable() const {
    // Readability is tested by actually opening the file, so both the mode and the thread's
    // capabilities count.
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY);
    if (fd >= 0) ::close(fd);
    return fd >= 0;
}

}  // namespace lanyu::test
