// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

// Validates CycloneDX 1.6 JSON documents with the CycloneDX library's strict JSON validator, which
// checks them against CycloneDX 1.6's strict JSON schema, offline; and each package URL in them
// with packageurl-js: it must parse, and say the name and the version of the component that it
// belongs to (none, for a component given by a range of versions).
//
//   node validate.mjs FILE...
//
// Prints a verdict for each file: "valid", or the schema's errors with their paths and the package
// URLs that are wrong. Exits 1 when any file is invalid, 2 when the validator itself can't run.
import { readFile } from 'node:fs/promises'
import { Validation } from '@cyclonedx/cyclonedx-library'
import { PackageURL } from 'packageurl-js'

// What is wrong with the package URL of COMPONENT, or nothing.
function purlFaults (component) {
  if (component.purl === undefined) return []
  let purl
  try {
    purl = PackageURL.fromString(component.purl)
  } catch (error) {
    return [`${component.purl}: ${error.message}`]
  }
  const faults = []
  if (purl.name !== component.name) {
    faults.push(`${component.purl}: names ${purl.name}, not ${component.name}`)
  }
  if ((purl.version ?? undefined) !== (component.version ?? undefined)) {
    faults.push(`${component.purl}: says version ${purl.version}, not ${component.version}`)
  }
  return faults
}

// The library names each CycloneDX version by its number.
const validator = new Validation.JsonStrictValidator('1.6')
let invalid = 0
for (const file of process.argv.slice(2)) {
  const text = await readFile(file, 'utf8')
  let errors
  try {
    errors = await validator.validate(text)
  } catch (error) {
    if (error instanceof Validation.MissingOptionalDependencyError) {
      console.error(`cannot validate: ${error.message}`)
      process.exit(2)
    }
    errors = error
  }
  const bom = JSON.parse(text)
  const components = [bom.metadata?.component, ...(bom.components ?? [])].filter(Boolean)
  const faults = components.flatMap(purlFaults)
  if (errors === null && faults.length === 0) {
    console.log(`${file}: valid CycloneDX 1.6 (strict), and its ${components.length} package URLs`)
  } else {
    invalid++
    if (errors !== null) console.log(`${file}: INVALID: ${JSON.stringify(errors, null, 2)}`)
    for (const fault of faults) console.log(`${file}: WRONG PACKAGE URL: ${fault}`)
  }
}
process.exit(invalid === 0 ? 0 : 1)
