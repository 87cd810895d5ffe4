/*
 * Hands out one processor per record, built on the first call and shared afterwards, so the
 * packer's stamps of the last valid pair carry over between saves.
 */
#include "core/io/Packers.h"

namespace IO {

Packers::Processor& Packers::User::SaveGameProcessor() {
    static Processor processor("usr");
    return processor;
}
Packers::Processor& Packers::Settings::SaveGameProcessor() {
    static Processor processor("set");
    return processor;
}
Packers::Processor& Packers::Progress::SaveGameProcessor() {
    static Processor processor("pro");
    return processor;
}
Packers::Processor& Packers::Metadata::SaveGameProcessor() {
    // The name picks the file on disk, here "md.crv.d"; under another name existing saves would
    // not be found.
    static Processor processor("md");
    return processor;
}
Packers::Processor& Packers::AdCounters::SaveGameProcessor() {
    static Processor processor("ads");
    return processor;
}
Packers::Processor& Packers::Tutorials::SaveGameProcessor() {
    static Processor processor("tutorial");
    return processor;
}

}  // namespace IO
