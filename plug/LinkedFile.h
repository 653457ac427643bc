#pragma once

// ZELK_LINK_FILE(name, path): links the file at path (a string literal) into the program as
// read-only data, from the symbol name to name_end, 64-byte aligned. ELF puts it in a section
// of its own and keeps the symbols hidden; Windows in a read-only COFF section. The symbols'
// names are the asm labels on every target, so declare them with asm("name").
#ifdef _WIN32
#define ZELK_LINKED_SECTION(name) ".section .rdata$" name ",\"dr\"\n"
#define ZELK_LINKED_HIDDEN(name) ""
#define ZELK_LINKED_SECTION_END ".text\n"
#else
#define ZELK_LINKED_SECTION(name) ".pushsection .rodata." name ",\"a\",@progbits\n"
#define ZELK_LINKED_HIDDEN(name) ".hidden " name "\n"
#define ZELK_LINKED_SECTION_END ".popsection\n"
#endif

#define ZELK_LINK_FILE(name, path)                                                                \
  asm(ZELK_LINKED_SECTION(#name) ".balign 64\n.globl " #name "\n" ZELK_LINKED_HIDDEN(#name) #name \
      ":\n.incbin \"" path "\"\n.globl " #name "_end\n" ZELK_LINKED_HIDDEN(#name "_end") #name    \
      "_end:\n" ZELK_LINKED_SECTION_END)
