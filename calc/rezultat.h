#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "calc/parameters.h"
#include "calc/trace_step.h"

// The record of one cover calculation: inputs, intermediate values, results and the trace.
// Texts are Windows-1250; lengths are whole millimetres. A new record is empty (empty texts,
// zeros, false); a calculation writes into it in place without clearing it first.
struct TRezultatProracuna {
    std::string Razred;               // exposure class code, normalised
    std::string Opis;                 // description of the class
    std::int32_t Promjer = 0;         // bar diameter, mm
    std::int32_t DeltaCdev = 0;       // allowance for deviation, mm
    bool Vijek100 = false;            // design working life of 100 years
    bool SmanjenjeRazreda = false;    // one structural class less (Table 4.3N) applied
    std::string RazredCvrstoce;       // strength class that allows the reduction, or empty
    bool JePrednapeti = false;        // prestressed: the input, or a duct or tendon given
    std::int32_t NacinTemelja = 0;    // 0 not against ground, 1 on blinding, 2 against soil
    std::int32_t CminDurOsnovni = 0;  // base c_min,dur (Table 4.4N, S4), mm
    std::int32_t CminDur = 0;         // c_min,dur after the adjustments, mm
    std::int32_t CminB = 0;           // c_min,b for bond, mm
    std::int32_t Cmin = 0;            // c_min after the foundation rule, mm
    std::int32_t Cnom = 0;            // nominal cover, mm
    std::string MinRazredBetona;      // indicative minimum strength class (Table E.1N)
    // The trace's text, each line followed by CR LF, when worded by report::WordTrace or filled
    // by hand; a calculation leaves it empty and records the steps in Koraci.
    std::string Postupak;

    // Structural class the c_min,dur was looked up with (Table 4.3N), 1..6.
    std::int32_t RazredKonstrukcije = 0;
    // The strength class the cover relies on: RazredCvrstoce when SmanjenjeRazreda is set,
    // else MinRazredBetona.
    std::string PotrebniRazredBetona;
    // The further inputs as used (defaults: not used).
    bool Ploca = false;               // slab geometry (-1 class)
    bool KontrolaKvalitete = false;   // special quality control (-1 class)
    bool NeravnaPovrsina = false;     // uneven surface (4.4.1.2(11))
    std::int32_t Snop = 0;            // bars in a bundle, 0 or 2..4
    std::int32_t Agregat = 0;         // nominal maximum aggregate size, mm, 0 = not given
    std::int32_t KabelA = 0;          // duct diameter or first side, mm, 0 = no duct
    std::int32_t KabelB = 0;          // second side of a rectangular duct, mm, 0 = circular
    std::int32_t Natega = 0;          // 0 none, 1 strand, 2 plain wire, 3 indented wire
    std::int32_t PromjerNatege = 0;   // tendon diameter in tenths of a mm (157 = 15,7 mm)
    bool ImaDcDur = false;            // a Delta c_dur term given (or a set default not 0)
    std::int32_t DcDurGama = 0;       // Delta c_dur,gamma, mm
    std::int32_t DcDurSt = 0;         // Delta c_dur,st, mm
    std::int32_t DcDurAdd = 0;        // Delta c_dur,add, mm
    std::string Habanje;              // governing abrasion class "XM1".."XM3", or empty
    std::int32_t DodatakHabanja = 0;  // its addition k, mm
    std::int32_t PromjerSpone = 0;    // link diameter, mm, 0 = no link
    std::int32_t CnomSpone = 0;       // c_nom of the links (the drawing's value), mm
    // An XA class (chemical attack) in the member's class list.
    bool KemijskaAgresivnost = false;
    // The parameter set used when it is not the built-in one (null: built-in).
    std::shared_ptr<const calc::DesignParameters> Parametri;

    // EN 1992-1-1:2023 (clause 6.5); a 2004 record keeps the defaults.
    std::int32_t Izdanje = 2004;       // the edition the record was calculated under
    std::string Erc;                   // exposure resistance classes, e.g. "XRC 3, XRDS 1,5"
    std::int32_t VijekGodina = 0;      // design service life 30, 50 or 100 years (2023)
    bool PoboljsanaIzvedba = false;    // improved compaction or curing (Delta c_min,exc)
    bool PosebneMjere = false;         // special measures (Delta c_dur,red1)
    std::int32_t DcMin30 = 0;          // Delta c_min,30, mm
    std::int32_t DcMinExc = 0;         // Delta c_min,exc, mm
    std::int32_t DcMinP = 0;           // Delta c_min,p, mm
    std::int32_t DcDurRed1 = 0;        // Delta c_dur,red1, mm
    std::int32_t DcDurRed2 = 0;        // Delta c_dur,red2, mm
    std::int32_t DcDurAbr = 0;         // Delta c_dur,abr (abrasion XM), mm
    std::int32_t SumaDc = 0;           // the sum of the six terms above, mm
    std::int32_t DeltaCdevUkupno = 0;  // Delta c_dev used for c_nom (Table 6.7), mm
    std::string BezUcinka;             // the 2004 inputs given that have no effect in 2023
    // The trace as data, step by step; report::TraceText words it into the text of Postupak.
    calc::Trace Koraci;
};
