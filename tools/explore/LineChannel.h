#pragma once

#include <string>

namespace explore {

// One end of a stream socket between the explorer and a game process, spoken in lines of text.
class LineChannel {
public:
    LineChannel() = default;
    explicit LineChannel(int fd) : fd_(fd) {}

    // Connects to the explorer's socket; an invalid channel when that fails.
    static LineChannel connectTo(const std::string& socketPath);

    bool valid() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    void close();

    // Writes the line and its newline; false when the other end is gone.
    bool writeLine(const std::string& line) const;
    // Waits for the next line; false at the end of the stream.
    bool readLine(std::string& line);
    // Reads what has arrived (the fd is ready); false at the end of the stream.
    bool receive();
    // Takes the next complete line received, if there is one.
    bool takeLine(std::string& line);

private:
    int fd_ = -1;
    std::string buffer_;
};

}  // namespace explore
