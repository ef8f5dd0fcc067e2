// Settings of the program's memory allocator, jemalloc, which reads them from this symbol when
// the program starts (MALLOC_CONF in the environment still overrides them).
//
// Reading a large base fills hundreds of megabytes at once, and at the usual 4 KB a page every
// first touch of memory is a page fault: measured, the faults were most of a large load's time.
// So memory comes in transparent huge pages, one fault per 2 MB. One arena shared by all
// threads (each keeps its own cache of small blocks), so that the threads that read the parts
// of a file side by side do not each hold huge pages of their own. Memory freed is given back
// to the system five seconds later: given back during a load (a tenth of a second was tried),
// the same memory was taken again and cleared again by the system a few steps later, and that
// cost more than it saved. A large base's peak is kept near what it holds by giving the tables
// of its reading back at once (platform::give_back_free_memory).
extern "C" {
extern const char* malloc_conf;
const char* malloc_conf = "thp:always,narenas:1,dirty_decay_ms:5000";
}
