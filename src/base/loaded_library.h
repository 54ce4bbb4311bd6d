#pragma once
// A shared library opened the first time a feature needs it, not when the game starts:
// the libraries behind rarely used features (the printable sheet, photo files, webcams,
// the network) then cost no start-up time and no memory in a run that never uses them.
// A library's functions are listed once and become a table of pointers:
//
//   #define TESSERA_CAIRO_FUNCTIONS(X) X(cairo_create) X(cairo_destroy)
//   struct CairoLibrary { TESSERA_CAIRO_FUNCTIONS(TESSERA_LIBRARY_MEMBER) };
//   const CairoLibrary* cairo = loadLibrary<CairoLibrary>("libcairo.so.2",
//       [](LoadedLibrary& lib, CairoLibrary& t) { return true TESSERA_CAIRO_FUNCTIONS(TESSERA_LIBRARY_BIND); });
//
// A missing library, or one without a listed function, leaves one log line and a nullptr:
// the feature then fails the way it fails on bad input.
#include <mutex>

namespace tessera {

class LoadedLibrary {
public:
    explicit LoadedLibrary(const char* soname);
    bool loaded() const { return handle_ != nullptr; }
    template <typename F>
    bool bind(const char* name, F& out) {
        out = reinterpret_cast<F>(symbol(name));
        return out != nullptr;
    }

private:
    void* symbol(const char* name) const;
    const char* soname_;
    void* handle_ = nullptr;
};

#define TESSERA_LIBRARY_MEMBER(name) decltype(&::name) name = nullptr;
#define TESSERA_LIBRARY_BIND(name) &&lib.bind(#name, table.name)

// The table of `soname`, opened and bound once (kept open for the rest of the run);
// nullptr when the library or one of the table's functions is missing.
template <typename Table>
const Table* loadLibrary(const char* soname, bool (*bind)(LoadedLibrary& lib, Table& table)) {
    static std::once_flag once;
    static Table table;
    static bool ready = false;
    std::call_once(once, [&] {
        LoadedLibrary lib(soname);
        ready = lib.loaded() && bind(lib, table);
    });
    return ready ? &table : nullptr;
}

} // namespace tessera
