/*
 * Draws a progress line that a carriage return lets the next one overwrite. TableDone counts and
 * decides whether to redraw, Draw writes the text that Line composes, and Clear blanks it. They
 * share shownWidth_, the width of the text last drawn, which is 0 while the line is free.
 */
#include "cli/progress_bar.h"

#include <cmath>

namespace quillon::cli {
namespace {

// Redrawn no more often than this: the terminal need not keep up with fast fits.
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
// Characters of the bar between its brackets.
constexpr int kBarWidth = 30;

std::string Duration(double seconds) {
    // Rounded before it is split, so 59.6 seconds become "1 min 0 s" and not "60 s".
    const long whole = std::lround(seconds);
    if (whole < 60) return std::to_string(whole) + " s";
    const long minutes = whole / 60;
    if (minutes < 60) return std::to_string(minutes) + " min " + std::to_string(whole % 60) + " s";
    return std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
}

std::string Rate(double perSecond) {
    char text[32];
    std::snprintf(text, sizeof text, perSecond < 10.0 ? "%.1f/s" : "%.0f/s", perSecond);
    return text;
}

}  // namespace

ProgressBar::ProgressBar(std::FILE* out, std::optional<long> total) : out_(out), total_(total) {}

std::string ProgressBar::Line(long done, std::optional<long> total, double elapsed) {
    const double rate = elapsed > 0.0 ? done / elapsed : 0.0;
    std::string line;
    if (total && *total > 0) {
        // For 12 of 40 tables this is 30 * 12 / 40 = 9 marks. The min keeps the bar within its
        // brackets if more tables are done than the total says.
        const int filled = static_cast<int>(kBarWidth * std::min(done, *total) / *total);
        line = "[" + std::string(filled, '#') + std::string(kBarWidth - filled, '-') + "] " + std::to_string(done) +
               "/" + std::to_string(*total) + " tables";
    } else {
        line = std::to_string(done) + " tables";
    }
    if (done == 0 || !(rate > 0.0)) return line;
    line += ", " + Rate(rate);
    if (total && *total > done) line += ", " + Duration((*total - done) / rate) + " left";
    return line;
}

void ProgressBar::TableDone() {
    ++done_;
    const Clock::time_point now = Clock::now();
    // The first table, the first after a Clear and the one that reaches the total are drawn at
    // once; others within the interval are only counted.
    if (shownWidth_ > 0 && now - drawn_ < kRedrawInterval && !(total_ && done_ == *total_)) return;
    drawn_ = now;
    Draw();
}

void ProgressBar::Draw() {
    const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
    std::string line = Line(done_, total_, elapsed);
    const std::size_t width = line.size();
    // Spaces cover the tail of a longer previous line. The width was taken before this padding, so
    // it counts the text alone.
    if (width < shownWidth_) line += std::string(shownWidth_ - width, ' ');
    line = "\r" + line;
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fflush(out_);
    shownWidth_ = width;
}

void ProgressBar::Clear() {
    if (shownWidth_ == 0) return;
    const std::string blank = "\r" + std::string(shownWidth_, ' ') + "\r";
    std::fwrite(blank.data(), 1, blank.size(), out_);
    std::fflush(out_);
    shownWidth_ = 0;
}

}  // namespace quillon::cli
