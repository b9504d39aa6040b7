#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace qb {

// The device's local notification service, as the game uses it: one channel, reminders with a
// fire time, cancel all. On the desktop the pending reminders are kept in "notifications.json" of
// the data folder (the schedule a phone port hands to its system); a reminder whose time comes
// while the game still runs (minimised) is shown through the desktop's notification service.
class LocalNotifications {
public:
    static constexpr const char* kFileName = "notifications.json";
    struct Channel {
        std::string id, name, description;
        int importance = 0;
    };
    struct Reminder {
        std::string channel, title, text, color;
        double fireTime = 0;  // seconds since 1970 on the game's wall clock
    };

    explicit LocalNotifications(const std::filesystem::path& dataDir);

    void DeleteChannel(const std::string& id);
    void RegisterChannel(const Channel& channel);
    void CancelAll();
    void Send(const Reminder& reminder);
    // Changes made while a batch is open reach the file once, when the outermost batch closes.
    class Batch {
    public:
        explicit Batch(LocalNotifications& n) : n_(n) { ++n_.batches_; }
        ~Batch() {
            if (--n_.batches_ == 0 && n_.unwritten_) n_.Write();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        LocalNotifications& n_;
    };
    // Shows and drops the reminders due at `now`; returns how many were shown.
    int DeliverDue(double now);

    const std::vector<Reminder>& pending() const { return pending_; }
    const std::vector<Channel>& channels() const { return channels_; }

private:
    void Write();
    std::filesystem::path file_;
    std::string onDisk_;  // the file's text as last read or written: the same text is not written again
    int batches_ = 0;
    bool unwritten_ = false;
    std::vector<Channel> channels_;
    std::vector<Reminder> pending_;
};

}  // namespace qb
