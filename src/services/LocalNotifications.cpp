/*
 * Keeps channels and pending reminders in memory and mirrors them to a JSON file. The constructor
 * loads the file, the changing methods edit the lists and call Write, and DeliverDue moves the
 * reminders whose time has come to the desktop notifier. Write holds back while a Batch is open
 * and skips text that equals what the file already has.
 */
#include "services/LocalNotifications.h"

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/system/DesktopNotifier.h"

namespace qb {

LocalNotifications::LocalNotifications(const std::filesystem::path& dataDir) : file_(dataDir / kFileName) {
    std::vector<std::uint8_t> bytes;
    // A file that cannot be read leaves both lists empty.
    if (AtomicFile::Read(file_, bytes) != AtomicFile::ReadStatus::Ok) return;
    onDisk_.assign(bytes.begin(), bytes.end());
    // With exceptions off, broken JSON gives a discarded value, which is not an object, so the
    // lists stay empty here too.
    auto j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!j.is_object()) return;
    if (auto it = j.find("channels"); it != j.end() && it->is_array())
        for (auto& c : *it)
            if (c.is_object())
                channels_.push_back(
                    {c.value("id", ""), c.value("name", ""), c.value("description", ""), c.value("importance", 0)});
    if (auto it = j.find("pending"); it != j.end() && it->is_array())
        for (auto& r : *it)
            if (r.is_object())
                pending_.push_back({r.value("channel", ""), r.value("title", ""), r.value("text", ""),
                                    r.value("color", ""), r.value("fireTime", 0.0)});
}

void LocalNotifications::DeleteChannel(const std::string& id) {
    std::erase_if(channels_, [&](const Channel& c) { return c.id == id; });
    Write();
}

void LocalNotifications::RegisterChannel(const Channel& channel) {
    // An entry with the same id is removed first, so registering again replaces the channel and
    // leaves no duplicate.
    std::erase_if(channels_, [&](const Channel& c) { return c.id == channel.id; });
    channels_.push_back(channel);
    Write();
}

void LocalNotifications::CancelAll() {
    if (pending_.empty()) return;
    pending_.clear();
    Write();
}

void LocalNotifications::Send(const Reminder& reminder) {
    pending_.push_back(reminder);
    Write();
}

int LocalNotifications::DeliverDue(double now) {
    std::vector<Reminder> due;
    std::erase_if(pending_, [&](const Reminder& r) {
        // A reminder due exactly at now counts as due.
        if (r.fireTime > now) return false;
        due.push_back(r);
        return true;
    });
    if (due.empty()) return 0;
    // The shortened list is written before the notifications go out, so outside a batch a
    // successful write keeps a restart from showing them again.
    Write();
    std::string app;
    // The first due reminder's channel names the application for the whole group; the name stays
    // empty if that channel is not registered.
    for (auto& c : channels_)
        if (!due.empty() && c.id == due.front().channel) app = c.name;
    for (auto& r : due) DesktopNotifier::Notify(app, r.title, r.text);
    return static_cast<int>(due.size());
}

void LocalNotifications::Write() {
    if (batches_ > 0) {
        // Only noted here; the destructor of the outermost Batch sees the flag and calls Write
        // again.
        unwritten_ = true;
        return;
    }
    unwritten_ = false;
    nlohmann::json j{{"channels", nlohmann::json::array()}, {"pending", nlohmann::json::array()}};
    for (auto& c : channels_)
        j["channels"].push_back(
            {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    for (auto& r : pending_)
        j["pending"].push_back({{"channel", r.channel},
                                {"title", r.title},
                                {"text", r.text},
                                {"color", r.color},
                                {"fireTime", r.fireTime}});
    std::string text = j.dump(1);
    if (text == onDisk_) return;  // e.g. the channels registered again at every start
    // onDisk_ changes only after a successful write, so after a failure the next Write with the
    // same text tries again.
    if (AtomicFile::Write(file_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())))
        onDisk_ = std::move(text);
    else
        Log::Warning("notifications: cannot write " + file_.string());
}

}  // namespace qb
