#include "puzzle/ProgressRecord.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace cw::puzzle {

const std::array<int32_t, kProgressLevelCount> kInitialStars = [] {
    std::array<int32_t, kProgressLevelCount> a{};
    a.fill(-1);
    return a;
}();

ProgressValues newProgressValues() {
    ProgressValues v;
    v.levelBestSteps2.assign(kProgressLevelCount, 0);
    v.levelStars2.assign(kInitialStars.begin(), kInitialStars.end());
    v.coins = kNewRecordCoins;
    v.israte = 0;
    return v;
}

namespace {

constexpr const char* kClassName = "ChallengeData";
constexpr const char* kMemberNames[4] = {"levelBestSteps2", "levelStars2", "coins", "israte"};

// MS-NRBF record types.
enum Record : uint8_t {
    kSerializedStreamHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
};

// Member types of a class record.
enum BinaryType : uint8_t {
    kPrimitive = 0,
    kString = 1,
    kObject = 2,
    kSystemClass = 3,
    kClass = 4,
    kObjectArray = 5,
    kStringArray = 6,
    kPrimitiveArray = 7,
    kUntyped = 0xFF,  // class records without member types
};

// Primitive types.
enum Primitive : uint8_t {
    kBoolean = 1,
    kByte = 2,
    kChar = 3,
    kDecimal = 5,
    kDouble = 6,
    kInt16 = 7,
    kInt32 = 8,
    kInt64 = 9,
    kSByte = 10,
    kSingle = 11,
    kTimeSpan = 12,
    kDateTime = 13,
    kUInt16 = 14,
    kUInt32 = 15,
    kUInt64 = 16,
    kNullPrimitive = 17,
    kStringPrimitive = 18,
};

constexpr int kMaxDepth = 64;

struct Failure {
    std::string what;
};

[[noreturn]] void fail(std::string what) {
    throw Failure{std::move(what)};
}

struct MemberInfo {
    std::string name;
    uint8_t type = kUntyped;
    uint8_t primitive = 0;
};

struct ClassInfo {
    std::string name;
    std::vector<MemberInfo> members;
};

struct Value {
    enum Kind { Prim, Ref, Null } kind = Null;
    uint8_t primitive = 0;
    int64_t integer = 0;
    int32_t ref = 0;
};

struct Object {
    enum Kind { Class, String, PrimitiveArray, OtherArray } kind = Class;
    std::shared_ptr<const ClassInfo> cls;
    std::vector<Value> values;
    uint8_t primitive = 0;  // element type of a primitive array
    bool singleDimension = true;
    std::vector<int32_t> ints;  // elements of an Int32 array
    int64_t length = 0;
};

class Parser {
  public:
    explicit Parser(const std::vector<uint8_t>& bytes) : p_(bytes.data()), n_(bytes.size()) {}

    ProgressValues parse() {
        if (u8("header") != kSerializedStreamHeader) fail("not an MS-NRBF stream (no header record)");
        rootId_ = i32("header");
        i32("header");  // header id
        int32_t major = i32("header"), minor = i32("header");
        if (major != 1 || minor != 0)
            fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        for (;;) {
            need(1, "next record");
            if (p_[pos_] == kMessageEnd) {
                ++pos_;
                break;
            }
            readRecord(0, "top level");
        }
        if (pos_ != n_)
            fail("stray data after the end of the message (" + std::to_string(n_ - pos_) + " bytes)");
        for (int32_t id : references_)
            if (!objects_.count(id)) fail("reference to missing object " + std::to_string(id));
        for (int32_t lib : usedLibraries_)
            if (!libraries_.count(lib)) fail("library id " + std::to_string(lib) + " is never declared");
        return extract();
    }

  private:
    // ---- bytes ---------------------------------------------------------------------------------------
    void need(std::size_t k, const char* what) {
        if (n_ - pos_ < k) fail("truncated at byte " + std::to_string(n_) + " (reading " + what + ")");
    }
    uint8_t u8(const char* what) {
        need(1, what);
        return p_[pos_++];
    }
    int32_t i32(const char* what) {
        need(4, what);
        uint32_t v = uint32_t(p_[pos_]) | uint32_t(p_[pos_ + 1]) << 8 | uint32_t(p_[pos_ + 2]) << 16 |
                     uint32_t(p_[pos_ + 3]) << 24;
        pos_ += 4;
        return static_cast<int32_t>(v);
    }
    int64_t count(const char* what) {
        int32_t v = i32(what);
        if (v < 0) fail(std::string("negative count in ") + what);
        return v;
    }
    std::string lps(const char* what) {
        uint32_t len = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) fail(std::string("bad string length in ") + what);
            uint8_t b = u8(what);
            len |= uint32_t(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        if (len > 0x7FFFFFFF) fail(std::string("bad string length in ") + what);
        need(len, what);
        std::string s(reinterpret_cast<const char*>(p_ + pos_), len);
        pos_ += len;
        return s;
    }

    static bool validPrimitive(uint8_t t) { return t >= kBoolean && t <= kStringPrimitive && t != 4; }

    static int primitiveSize(uint8_t t) {
        switch (t) {
            case kBoolean:
            case kByte:
            case kSByte:
                return 1;
            case kInt16:
            case kUInt16:
                return 2;
            case kInt32:
            case kUInt32:
            case kSingle:
                return 4;
            case kDouble:
            case kInt64:
            case kUInt64:
            case kTimeSpan:
            case kDateTime:
                return 8;
            default:
                return 0;  // variable length or none
        }
    }

    // Reads one primitive value without a record header; integers keep their value.
    Value primitiveValue(uint8_t t, const char* what) {
        if (!validPrimitive(t) || t == kNullPrimitive) fail(std::string("bad primitive type in ") + what);
        Value v;
        v.kind = Value::Prim;
        v.primitive = t;
        if (t == kInt32) {
            v.integer = i32(what);
        } else if (t == kChar) {
            uint8_t lead = u8(what);
            int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
            if (extra < 0) fail(std::string("bad character in ") + what);
            need(extra, what);
            pos_ += extra;
        } else if (t == kDecimal || t == kStringPrimitive) {
            lps(what);
        } else {
            int size = primitiveSize(t);
            need(size, what);
            pos_ += size;
        }
        return v;
    }

    // ---- records -------------------------------------------------------------------------------------
    void addObject(int32_t id, Object obj) {
        if (!objects_.emplace(id, std::move(obj)).second)
            fail("object id " + std::to_string(id) + " used twice");
    }

    Value refTo(int32_t id) {
        Value v;
        v.kind = Value::Ref;
        v.ref = id;
        return v;
    }

    std::vector<MemberInfo> memberNames(const char* what) {
        int64_t count = this->count(what);
        if (count > int64_t(n_ - pos_)) fail(std::string("member count too large in ") + what);
        std::vector<MemberInfo> members(count);
        for (auto& m : members) m.name = lps(what);
        return members;
    }

    void memberTypes(std::vector<MemberInfo>& members, const char* what) {
        for (auto& m : members) {
            m.type = u8(what);
            if (m.type > kPrimitiveArray) fail(std::string("bad member type in ") + what);
        }
        for (auto& m : members) {
            if (m.type == kPrimitive || m.type == kPrimitiveArray) {
                m.primitive = u8(what);
                if (!validPrimitive(m.primitive)) fail(std::string("bad primitive type in ") + what);
            } else if (m.type == kSystemClass) {
                lps(what);
            } else if (m.type == kClass) {
                lps(what);
                usedLibraries_.insert(i32(what));
            }
        }
    }

    // Class record body after its metadata: the member values in order.
    Value classValues(int32_t id, std::shared_ptr<const ClassInfo> cls, int depth) {
        Object obj;
        obj.kind = Object::Class;
        obj.cls = cls;
        for (const MemberInfo& m : cls->members) {
            if (m.type == kPrimitive)
                obj.values.push_back(primitiveValue(m.primitive, "member value"));
            else
                obj.values.push_back(readRecord(depth + 1, "member value"));
        }
        classes_[id] = cls;
        addObject(id, std::move(obj));
        return refTo(id);
    }

    Value readClass(uint8_t type, int depth) {
        const char* what = "class record";
        int32_t id = i32(what);
        auto cls = std::make_shared<ClassInfo>();
        cls->name = lps(what);
        cls->members = memberNames(what);
        if (type == kSystemClassWithMembersAndTypes || type == kClassWithMembersAndTypes)
            memberTypes(cls->members, what);
        if (type == kClassWithMembers || type == kClassWithMembersAndTypes) usedLibraries_.insert(i32(what));
        return classValues(id, std::move(cls), depth);
    }

    // Elements of an array whose items are records (runs of nulls count as many).
    void recordElements(int64_t length, int depth, const char* what) {
        for (int64_t i = 0; i < length;) {
            need(1, what);
            uint8_t t = p_[pos_];
            if (t == kObjectNullMultiple256 || t == kObjectNullMultiple) {
                ++pos_;
                int64_t nulls = t == kObjectNullMultiple256 ? u8(what) : count(what);
                if (nulls == 0 || nulls > length - i) fail(std::string("bad null run in ") + what);
                i += nulls;
            } else {
                readRecord(depth + 1, what);
                ++i;
            }
        }
    }

    Value primitiveArray(int32_t id, int64_t length, uint8_t t, bool single, const char* what) {
        if (!validPrimitive(t) || t == kNullPrimitive || t == kStringPrimitive)
            fail(std::string("bad element type in ") + what);
        Object obj;
        obj.kind = Object::PrimitiveArray;
        obj.primitive = t;
        obj.singleDimension = single;
        obj.length = length;
        int size = primitiveSize(t);
        if (size > 0) need(std::size_t(length) * size, what);
        if (t == kInt32) {
            obj.ints.resize(length);
            for (auto& v : obj.ints) v = i32(what);
        } else {
            for (int64_t i = 0; i < length; ++i) primitiveValue(t, what);
        }
        addObject(id, std::move(obj));
        return refTo(id);
    }

    Value binaryArray(int depth) {
        const char* what = "BinaryArray";
        int32_t id = i32(what);
        uint8_t shape = u8(what);
        if (shape > 5) fail("bad array shape in BinaryArray");
        int64_t rank = count(what);
        if (rank < 1 || rank > 32) fail("bad array rank in BinaryArray");
        int64_t total = 1;
        for (int64_t r = 0; r < rank; ++r) {
            total *= count(what);
            if (total > std::numeric_limits<int32_t>::max()) fail("array too large in BinaryArray");
        }
        bool offset = shape >= 3;
        bool zeroBased = true;
        if (offset)
            for (int64_t r = 0; r < rank; ++r) zeroBased = zeroBased && i32(what) == 0;
        MemberInfo elem;
        std::vector<MemberInfo> one(1);
        memberTypes(one, what);
        elem = one[0];
        bool single = rank == 1 && zeroBased && (shape == 0 || shape == 3);
        if (elem.type == kPrimitive) return primitiveArray(id, total, elem.primitive, single, what);
        recordElements(total, depth, what);
        Object obj;
        obj.kind = Object::OtherArray;
        obj.length = total;
        addObject(id, std::move(obj));
        return refTo(id);
    }

    Value readRecord(int depth, const char* context) {
        if (depth > kMaxDepth) fail("objects nested too deeply");
        uint8_t type = u8(context);
        while (type == kBinaryLibrary) {
            int32_t id = i32("BinaryLibrary");
            lps("BinaryLibrary");
            if (!libraries_.insert(id).second) fail("library id " + std::to_string(id) + " declared twice");
            type = u8(context);
        }
        switch (type) {
            case kClassWithId: {
                int32_t id = i32("ClassWithId");
                int32_t meta = i32("ClassWithId");
                auto it = classes_.find(meta);
                if (it == classes_.end()) fail("ClassWithId refers to unknown class " + std::to_string(meta));
                return classValues(id, it->second, depth);
            }
            case kSystemClassWithMembers:
            case kClassWithMembers:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembersAndTypes:
                return readClass(type, depth);
            case kBinaryObjectString: {
                int32_t id = i32("BinaryObjectString");
                lps("BinaryObjectString");
                Object obj;
                obj.kind = Object::String;
                addObject(id, std::move(obj));
                return refTo(id);
            }
            case kBinaryArray:
                return binaryArray(depth);
            case kMemberPrimitiveTyped: {
                uint8_t t = u8("MemberPrimitiveTyped");
                if (t == kStringPrimitive) fail("bad primitive type in MemberPrimitiveTyped");
                return primitiveValue(t, "MemberPrimitiveTyped");
            }
            case kMemberReference: {
                int32_t id = i32("MemberReference");
                references_.insert(id);
                return refTo(id);
            }
            case kObjectNull:
                return Value{};
            case kArraySinglePrimitive: {
                int32_t id = i32("ArraySinglePrimitive");
                int64_t length = count("ArraySinglePrimitive");
                uint8_t t = u8("ArraySinglePrimitive");
                return primitiveArray(id, length, t, true, "ArraySinglePrimitive");
            }
            case kArraySingleObject:
            case kArraySingleString: {
                const char* what = type == kArraySingleObject ? "ArraySingleObject" : "ArraySingleString";
                int32_t id = i32(what);
                int64_t length = count(what);
                recordElements(length, depth, what);
                Object obj;
                obj.kind = Object::OtherArray;
                obj.length = length;
                addObject(id, std::move(obj));
                return refTo(id);
            }
            case kSerializedStreamHeader:
                fail("second header record at byte " + std::to_string(pos_ - 1));
            case kMessageEnd:
                fail(std::string("message ends inside ") + context);
            default:
                fail("unsupported record type " + std::to_string(type) + " at byte " +
                     std::to_string(pos_ - 1));
        }
    }

    // ---- the record ----------------------------------------------------------------------------------
    const Object& resolve(const Value& v, const std::string& member) {
        if (v.kind == Value::Null) fail(member + " is null");
        if (v.kind != Value::Ref) fail(member + " is not an array");
        auto it = objects_.find(v.ref);
        if (it == objects_.end()) fail(member + " refers to missing object " + std::to_string(v.ref));
        return it->second;
    }

    std::vector<int32_t> intArray(const MemberInfo& m, const Value& v) {
        if (m.type != kUntyped && !(m.type == kPrimitiveArray && m.primitive == kInt32))
            fail(m.name + " is not declared as an Int32 array");
        const Object& obj = resolve(v, m.name);
        if (obj.kind != Object::PrimitiveArray || obj.primitive != kInt32 || !obj.singleDimension)
            fail(m.name + " is not a one-dimensional Int32 array");
        if (obj.length != kProgressLevelCount)
            fail(m.name + " has " + std::to_string(obj.length) + " entries, not " +
                 std::to_string(kProgressLevelCount));
        return obj.ints;
    }

    int32_t intValue(const MemberInfo& m, const Value& v) {
        if (m.type != kUntyped && !(m.type == kPrimitive && m.primitive == kInt32))
            fail(m.name + " is not declared as an Int32");
        if (v.kind != Value::Prim || v.primitive != kInt32) fail(m.name + " is not an Int32 value");
        return static_cast<int32_t>(v.integer);
    }

    ProgressValues extract() {
        auto it = objects_.find(rootId_);
        if (it == objects_.end()) fail("root object " + std::to_string(rootId_) + " is missing");
        const Object& root = it->second;
        if (root.kind != Object::Class) fail("root object is not a class instance");
        if (root.cls->name != kClassName) fail("root class is \"" + root.cls->name + "\", not ChallengeData");
        const auto& members = root.cls->members;
        if (members.size() != 4)
            fail("ChallengeData has " + std::to_string(members.size()) + " members, not 4");
        int index[4] = {-1, -1, -1, -1};
        for (std::size_t i = 0; i < members.size(); ++i) {
            int k = 0;
            while (k < 4 && members[i].name != kMemberNames[k]) ++k;
            if (k == 4) fail("unexpected member \"" + members[i].name + "\" in ChallengeData");
            if (index[k] >= 0) fail("member " + members[i].name + " appears twice");
            index[k] = static_cast<int>(i);
        }
        ProgressValues out;
        out.levelBestSteps2 = intArray(members[index[0]], root.values[index[0]]);
        out.levelStars2 = intArray(members[index[1]], root.values[index[1]]);
        out.coins = intValue(members[index[2]], root.values[index[2]]);
        out.israte = intValue(members[index[3]], root.values[index[3]]);
        return out;
    }

    const uint8_t* p_;
    std::size_t n_;
    std::size_t pos_ = 0;
    int32_t rootId_ = 0;
    std::unordered_map<int32_t, Object> objects_;
    std::unordered_map<int32_t, std::shared_ptr<const ClassInfo>> classes_;
    std::unordered_set<int32_t> libraries_, usedLibraries_, references_;
};

// ---- writing ------------------------------------------------------------------------------------------
class Writer {
  public:
    void u8(uint8_t v) { out.push_back(v); }
    void i32(int32_t v) {
        uint32_t u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(u >> (8 * i)));
    }
    void lps(std::string_view s) {
        uint32_t len = static_cast<uint32_t>(s.size());
        do {
            uint8_t b = len & 0x7F;
            len >>= 7;
            out.push_back(len ? (b | 0x80) : b);
        } while (len);
        out.insert(out.end(), s.begin(), s.end());
    }
    std::vector<uint8_t> out;
};

}  // namespace

std::vector<uint8_t> encodeProgress(const ProgressValues& values, const std::string& libraryName) {
    // The layout of the .NET binary formatter: root 1, library 2, arrays 3 and 4 after the class record.
    constexpr int32_t kRootId = 1, kLibraryId = 2, kBestStepsId = 3, kStarsId = 4;
    Writer w;
    w.out.reserve(256 + 8 * (values.levelBestSteps2.size() + values.levelStars2.size()));
    w.u8(kSerializedStreamHeader);
    w.i32(kRootId);
    w.i32(-1);
    w.i32(1);
    w.i32(0);
    w.u8(kBinaryLibrary);
    w.i32(kLibraryId);
    w.lps(libraryName);
    w.u8(kClassWithMembersAndTypes);
    w.i32(kRootId);
    w.lps(kClassName);
    w.i32(4);
    for (const char* name : kMemberNames) w.lps(name);
    for (uint8_t t : {kPrimitiveArray, kPrimitiveArray, kPrimitive, kPrimitive}) w.u8(t);
    for (int i = 0; i < 4; ++i) w.u8(kInt32);
    w.i32(kLibraryId);
    w.u8(kMemberReference);
    w.i32(kBestStepsId);
    w.u8(kMemberReference);
    w.i32(kStarsId);
    w.i32(values.coins);
    w.i32(values.israte);
    for (auto [id, array] :
         {std::pair{kBestStepsId, &values.levelBestSteps2}, std::pair{kStarsId, &values.levelStars2}}) {
        w.u8(kArraySinglePrimitive);
        w.i32(id);
        w.i32(static_cast<int32_t>(array->size()));
        w.u8(kInt32);
        for (int32_t v : *array) w.i32(v);
    }
    w.u8(kMessageEnd);
    return std::move(w.out);
}

std::optional<ProgressValues> decodeProgress(const std::vector<uint8_t>& bytes, std::string* error) {
    try {
        return Parser(bytes).parse();
    } catch (const Failure& f) {
        if (error) *error = f.what;
        return std::nullopt;
    }
}

// ---- the save file ------------------------------------------------------------------------------------

namespace {

namespace fs = std::filesystem;

constexpr off_t kMaxRecordFileSize = 16 << 20;

std::string errnoText() {
    return std::strerror(errno);
}

// Whole file, or nothing and a reason.
std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = "cannot open: " + errnoText();
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = "not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    if (st.st_size > kMaxRecordFileSize) {
        *error = "file is too large (" + std::to_string(st.st_size) + " bytes)";
        ::close(fd);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    uint8_t buf[8192];
    for (;;) {
        ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            *error = "cannot read: " + errnoText();
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), buf, buf + got);
        if (bytes.size() > std::size_t(kMaxRecordFileSize)) {
            *error = "file is too large";
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return bytes;
}

bool pathTaken(const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

// Renames `path` to the first free name of path.damaged, path.damaged.1, ...; never replaces a file.
std::string moveAside(const std::string& path, std::string* error) {
    for (int i = 0; i < 10000; ++i) {
        std::string target = path + ".damaged";
        if (i > 0) target += '.' + std::to_string(i);
        // A hard link fails on a taken name instead of replacing it, so two runs never clobber each other.
        if (::link(path.c_str(), target.c_str()) == 0) {
            ::unlink(path.c_str());
            return target;
        }
        if (errno == EEXIST) continue;
        if (pathTaken(target)) continue;
        if (::rename(path.c_str(), target.c_str()) == 0) return target;
        *error = "cannot move it to " + target + ": " + errnoText();
        return "";
    }
    *error = "no free name to move it aside";
    return "";
}

long defaultWrite(int fd, const uint8_t* data, std::size_t size) {
    return ::write(fd, data, size);
}

std::atomic<unsigned> tempCounter{0};

}  // namespace

std::optional<ProgressValues> readProgressFile(const std::string& path, std::string* error) {
    std::string reason;
    std::optional<ProgressValues> values;
    if (auto bytes = readWholeFile(path, &reason)) values = decodeProgress(*bytes, &reason);
    if (!values && error) *error = reason;
    return values;
}

LoadResult loadProgressFile(const std::string& path) {
    LoadResult result;
    if (!pathTaken(path)) {
        result.status = LoadResult::Status::Missing;
        result.values = newProgressValues();
        return result;
    }
    std::string reason;
    if (auto bytes = readWholeFile(path, &reason)) {
        if (auto values = decodeProgress(*bytes, &reason)) {
            result.status = LoadResult::Status::Ok;
            result.values = std::move(*values);
            return result;
        }
    }
    result.status = LoadResult::Status::Damaged;
    result.values = newProgressValues();
    result.error = reason;
    std::string moveError;
    result.movedTo = moveAside(path, &moveError);
    if (result.movedTo.empty()) result.error += "; " + moveError;
    return result;
}

bool saveProgressFile(const std::string& path, const ProgressValues& values, std::string* error,
                      const ProgressWriteFn& write) {
    std::string ignored;
    std::string& err = error ? *error : ignored;
    if (values.levelBestSteps2.size() != kProgressLevelCount ||
        values.levelStars2.size() != kProgressLevelCount) {
        err = "record arrays must hold " + std::to_string(kProgressLevelCount) + " entries";
        return false;
    }
    const std::vector<uint8_t> bytes = encodeProgress(values);

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(tempCounter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        err = "cannot create " + temp + ": " + errnoText();
        return false;
    }
    auto abandon = [&](const std::string& what) {
        err = what + " " + temp + ": " + errnoText();
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };

    const ProgressWriteFn& put = write ? write : ProgressWriteFn(defaultWrite);
    std::size_t done = 0;
    while (done < bytes.size()) {
        long n = put(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return abandon("cannot write");
        }
        done += std::size_t(n);
    }
    if (::fsync(fd) != 0) return abandon("cannot flush");
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon("cannot close");
    if (::rename(temp.c_str(), path.c_str()) != 0) return abandon("cannot rename");

    // The rename itself reaches the disk only with the directory.
    fs::path dir = fs::path(path).parent_path();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

ProgressValues readProgressForStartScene(const std::string& path) {
    if (auto values = readProgressFile(path)) return std::move(*values);
    return newProgressValues();
}

}  // namespace cw::puzzle
