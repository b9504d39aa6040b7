/*
 * Turns one server row into what a table row shows. Fill stores the name in rawName_, lets FixFont
 * write it to the label with the yeh letters replaced, then sets rank, score, badge and avatar.
 * Badge and avatar share Paint, which copies a sprite's two colours and its icon to whichever of
 * the two targets exists.
 */
#include "services/LearderboardListing.h"

#include <random>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/CExtension.h"
#include "ui/CUtils.h"

namespace qb {

namespace {
std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    if (from.empty()) return s;
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text cannot loop forever.
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
    return s;
}
void Paint(Image* img, Icon* icon, const BoardSprite& s) {
    if (img) {
        img->color = s.top;
        img->gradientBottom = s.bottom;
    }
    if (icon) icon->kind = s.icon;
}
}  // namespace

std::string LearderboardListing::DisplayName(const BoardRow& row) {
    if (!row.name.empty()) return row.name;
    return "لاعب " + std::to_string(row.id);
}

void LearderboardListing::FixFont() {
    Text* t = playerNameText.get();
    if (!t) return;
    // SetText makes the digits Arabic-Indic and shapes the letters.
    CExtension::SetText(t, ReplaceAll(rawName_, y, y_temp));
}

void LearderboardListing::SetBadge(int deegre) {
    Image* b = badge.get();
    if (!b) return;
    // The rank must also have an entry in badges: with two sprites, rank 3 hides the badge like
    // rank 4 does.
    if (deegre >= 1 && deegre <= 3 && static_cast<size_t>(deegre) <= badges.size()) {
        Paint(b, badgeIcon.get(), badges[static_cast<size_t>(deegre - 1)]);
        b->gameObject()->SetActive(true);
    } else {
        b->gameObject()->SetActive(false);
    }
}

void LearderboardListing::SetAvatar(int avatarNumber) {
    if (avatarIcons.empty()) return;
    if (avatarNumber == 0) {
        std::uniform_int_distribution<size_t> pick(0, avatarIcons.size() - 1);
        // Picked anew at each call, so a row with avatar 0 can look different the next time it is
        // filled.
        Paint(avatarImage.get(), avatarIcon.get(), avatarIcons[pick(CUtils::Random())]);
    } else if (avatarNumber >= 1 && avatarNumber <= 4 && static_cast<size_t>(avatarNumber) <= avatarIcons.size()) {
        Paint(avatarImage.get(), avatarIcon.get(), avatarIcons[static_cast<size_t>(avatarNumber - 1)]);
    }
}

void LearderboardListing::Fill(const BoardRow& row) {
    // Set before FixFont, which reads it.
    rawName_ = DisplayName(row);
    FixFont();
    CExtension::SetText(playerDeegreText.get(), std::to_string(row.rank));
    CExtension::SetText(playerScoreText.get(), std::to_string(row.score));
    // The rank is 1-based; SetBadge takes one off for the index.
    SetBadge(static_cast<int>(row.rank));
    SetAvatar(row.avatar);
}

}  // namespace qb
