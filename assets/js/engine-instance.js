// The chant engine made from its WebAssembly module compiled already, by
// the binding's factory `createNeumora`: the worker compiles the module as
// it downloads, and the page's own instance shares the worker's compiled
// code. Rejects when the instance cannot be made, rather than leave the
// binding waiting for it.
export function engineFrom(createNeumora, module) {
    let instantiationFailed;
    const failure = new Promise((resolve, reject) => {
        instantiationFailed = reject;
    });
    return Promise.race([failure, createNeumora({
        instantiateWasm(imports, receive) {
            WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module), instantiationFailed);
            return {};
        },
    })]);
}
