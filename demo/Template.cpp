/*
 * Expands a template value into plain data by walking it recursively and swapping each map whose
 * first key starts with "$" for the result of a generator function. expand hands such maps to
 * generate, which picks the function by that key; cycle and history call expand again on what they
 * hold, so generators can nest there. The functions draw on nothing but the generator's members
 * and the context, so the same time and the same lookups give the same data.
 */
#include "demo/Template.h"

#include "data/Base64.h"
#include "data/Numbers.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace yorvex::demo {

using data::Value;

namespace {

double numberOr(const Value& value, double fallback)
{
    return value.valueOr(fallback).toNumber();
}

/// Moves between two bounds, with a quicker ripple on top so that it looks measured.
Value wave(const Value& generator, const TemplateContext& context)
{
    constexpr double rippleShare = 0.25;
    constexpr double rippleSpeed = 4.7;
    const double turns = context.time / numberOr(generator["period"], 600) + numberOr(generator["phase"], 0);
    const double angle = 2 * std::numbers::pi * turns;
    const double swing = (1 - rippleShare) * std::sin(angle) + rippleShare * std::sin(rippleSpeed * angle);
    const double low = generator["$wave"][0].toNumber();
    const double high = generator["$wave"][1].toNumber();
    // The two shares add up to 1, so swing stays within -1 and 1 and the value between the bounds.
    // With bounds 10 and 30, a swing of 0 gives 20 and a swing of 1 gives 30.
    return data::toFixed(low + (high - low) * (swing + 1) / 2, generator["decimals"].toInt());
}

Value cycle(const Value& generator, const TemplateContext& context)
{
    const Value choices = generator["$cycle"];
    const double step = std::floor(context.time / numberOr(generator["every"], 60));
    // At time 150 with the default 60, step is 2 and picks the third choice; of three choices,
    // time 180 wraps round to the first.
    return expand(choices[data::toInt32(std::fmod(step, choices.size()))], context);
}

Value history(const Value& generator, const TemplateContext& context)
{
    const double step = numberOr(generator["step"], 60);
    // Rounding down to a whole step keeps the row times fixed until the next step begins: at time
    // 150 with step 60 the newest row is at 120, the one before it at 60. Each row is expanded at
    // its own time, oldest first, while lookUp is passed on unchanged.
    const double newest = std::floor(context.time / step) * step;
    Value rows = Value::list();
    for (int age = generator["rows"].valueOr(24).toInt() - 1; age >= 0; --age)
        rows.append(expand(generator["$history"], {newest - age * step, context.lookUp}));
    return rows;
}

Value time(const Value& generator, const TemplateContext& context)
{
    // The context counts seconds, the conversion to a date milliseconds.
    return Value(context.time * 1000).toDateTime().toString(generator["$time"].toString());
}

Value unixTime(const Value& generator, const TemplateContext& context)
{
    return std::floor(context.time + generator["$unixTime"].toNumber());
}

Value reference(const Value& generator, const TemplateContext& context)
{
    return context.lookUp(generator["$ref"].toString());
}

Value worst(const Value& generator, const TemplateContext& context)
{
    const QStringList mildestFirst{"0", "3", "1", "2"};
    qsizetype rank = 0;
    // A state's place in the list is its rank, so "1" outweighs "3". A state that is not listed
    // has index -1 and leaves the rank alone; with no names at all the result is "0".
    for (const Value& name : generator["$worst"].values())
        rank = std::max(rank, mildestFirst.indexOf(context.lookUp(name.toString())["current_state"].toString()));
    return mildestFirst[rank];
}

Value base64(const Value& generator, const TemplateContext&)
{
    return data::textToBase64(generator["$base64"].toString());
}

Value generate(const QString& name, const Value& generator, const TemplateContext& context)
{
    static const QHash<QString, Value (*)(const Value&, const TemplateContext&)> generators{
        {"$wave", wave},     {"$cycle", cycle}, {"$history", history}, {"$time", time},
        {"$ref", reference}, {"$worst", worst}, {"$base64", base64},   {"$unixTime", unixTime},
    };
    // Must come before the call: a const QHash answers an unknown key with a null function
    // pointer.
    if (!generators.contains(name))
        throw std::runtime_error("Unknown generator " + name.toStdString());
    return generators[name](generator, context);
}

} // namespace

Value expand(const Value& source, const TemplateContext& context)
{
    if (!source.isContainer())
        return source;
    const std::vector<data::Member> members = source.members();
    if (!members.empty() && members.front().key.startsWith(u'$'))
        return generate(members.front().key, source, context);

    // The copy keeps the kind of container, and set then replaces its members one by one, so
    // source itself is not written to.
    Value result = source.shallowCopy();
    for (const auto& [key, value] : members)
        result.set(key, expand(value, context));
    return result;
}

} // namespace yorvex::demo
